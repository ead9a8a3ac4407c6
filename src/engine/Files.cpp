#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Debug.h"
#include "engine/FileBytes.h"

namespace engine {

namespace {

bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // A signal can interrupt a write before any byte is taken, so it is tried again; a short
        // write carries on from where it stopped.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

std::string NotRegular(const std::filesystem::path& file, mode_t mode) {
    return file.string() + " is " + KindOf(mode) + ", not a regular file";
}

// Why open refused file: what lies there when it is of another kind (a FIFO without a reader
// answers ENXIO, a link under O_NOFOLLOW ELOOP), else the system's reason.
std::string OpenRefusal(const std::filesystem::path& file, int flags, int openError) {
    struct stat info {};
    const int found = flags & O_NOFOLLOW ? ::lstat(file.c_str(), &info) : ::stat(file.c_str(), &info);
    if (found == 0 && !S_ISREG(info.st_mode)) return NotRegular(file, info.st_mode);
    return "cannot open " + file.string() + ": " + std::strerror(openError);
}

}  // namespace

int Files::OpenRegular(const std::filesystem::path& file, int flags, std::string* error, mode_t mode) {
    // Non-blocking, so that opening a FIFO returns at once; the kind is then read from the open file.
    int fd;
    do fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int openError = errno;
        if (error) *error = openError == ENOENT && !(flags & O_CREAT) ? std::string() : OpenRefusal(file, flags, openError);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error) *error = NotRegular(file, info.st_mode);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool Files::WriteAllText(const std::filesystem::path& file, std::string_view text, std::string* error) {
    return Replace(file, text, false, error);
}

bool Files::WriteAllTextSynced(const std::filesystem::path& file, std::string_view text, std::string* error) {
    return Replace(file, text, true, error);
}

// The temporary file is made afresh (O_EXCL): whatever a crash or anyone else left under its name,
// a FIFO or a link into another folder, is neither waited on nor written through.
bool Files::Replace(const std::filesystem::path& file, std::string_view text, bool synced, std::string* error) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    std::string refusal;
    const int fd = OpenRegular(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, &refusal);
    bool written = fd >= 0 && WriteFully(fd, text.data(), text.size()) && (!synced || ::fsync(fd) == 0);
    int writeError = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (written && std::rename(temporary.c_str(), file.c_str()) == 0) {
        if (!synced || SyncFolder(file.parent_path())) return true;
        if (error) *error = "cannot sync the folder of " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const int failure = written ? errno : writeError;
    if (fd >= 0) ::unlink(temporary.c_str());
    if (error) *error = fd < 0 ? refusal : "cannot write " + file.string() + ": " + std::strerror(failure);
    return false;
}

std::string Files::OddKind(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    return KindOf(info.st_mode);
}

// A rename is only durable once the folder holding the entry is synced.
bool Files::SyncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool Files::WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteAllText(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> bytes = FileBytes::Read(file, &why, kMostDataBytes, O_NOFOLLOW);
    if (!bytes && !why.empty()) Debug::Log("Files: " + why + "; it is taken as damaged and not read");
    return bytes;
}

}  // namespace engine
