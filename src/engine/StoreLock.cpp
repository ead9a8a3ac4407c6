#include "engine/StoreLock.h"

#include <fcntl.h>
#include <leveldb/env.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/PrefsRecovery.h"

namespace engine {

namespace {

// The lock file if it is a plain file: a folder, a link or a pipe in its place would leave the
// guard off, so it is refused here (without waiting on a pipe).
int OpenPlainFile(const std::string& file) {
    return Files::OpenRegular(file, O_RDWR | O_CREAT | O_NOFOLLOW, nullptr, 0600);
}

// Another copy may have moved it already and made the plain file: then the rename fails and the
// second open finds that copy's file.
void MoveOddEntryAside(const std::filesystem::path& file) {
    const std::string kind = Files::OddKind(file);
    if (kind.empty()) return;
    std::string error;
    if (const auto aside = PrefsRecovery::MoveAside(file, *leveldb::Env::Default(), error))
        Debug::Log("Preference store: " + kind + " stood where the lock file " + file.string() +
                   " belongs: moved it to " + aside->string());
    else if (!Files::OddKind(file).empty())
        Debug::Log("Preference store: " + kind + " stands where the lock file " + file.string() +
                   " belongs and cannot be moved aside (" + error + ")");
}

}  // namespace

// flock locks belong to the open file, not the process, so a second store opened in this very
// process is refused like another copy would be; LevelDB's own LOCK file sits inside the folder
// that recovery moves aside, so it cannot guard the folder's replacement.
std::unique_ptr<StoreLock> StoreLock::Take(const std::filesystem::path& store, Outcome& outcome) {
    const std::string file = store.string() + ".lock";
    int fd = OpenPlainFile(file);
    if (fd < 0) {
        MoveOddEntryAside(file);
        fd = OpenPlainFile(file);
    }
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
