#pragma once
// Tells one live copy of the program from another on the same store: an advisory lock (flock) on
// a file beside the store's folder, held while the store is open. The system drops it when the
// holder ends, even when it is killed, so a stale lock never keeps a later run out. Anything but a
// plain file where the lock file belongs is moved aside first, with one log line.
#include <filesystem>
#include <memory>

namespace engine {

class StoreLock {
public:
    enum class Outcome {
        Taken,          // this process holds the lock
        HeldElsewhere,  // another live process (or another open store in this one) holds it
        Unavailable,    // no lock file can be made (read-only folder): nothing can be written either
    };

    static std::unique_ptr<StoreLock> Take(const std::filesystem::path& store,
                                           Outcome& outcome);  // null unless Taken
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();  // releases the lock

private:
    explicit StoreLock(int fd) : fd(fd) {}

    int fd;
};

}  // namespace engine
