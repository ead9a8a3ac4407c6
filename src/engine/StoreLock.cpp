#include "engine/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

// flock locks belong to the open file, not the process, so a second store opened in this very
// process is refused like another copy would be; LevelDB's own LOCK file sits inside the folder
// that recovery moves aside, so it cannot guard the folder's replacement.
std::unique_ptr<StoreLock> StoreLock::Take(const std::filesystem::path& store, Outcome& outcome) {
    const std::string file = store.string() + ".lock";
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        outcome = Outcome::Unavailable;
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        outcome = errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
        close(fd);
        return nullptr;
    }
    outcome = Outcome::Taken;
    return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() {
    close(fd);
}

}  // namespace engine
