/*
 * Opens a file, checks its size against the limit before allocating anything, then reads it into a
 * string of that size. An empty file gives an empty string, while nullopt means failure.
 */
#include "engine/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Files.h"

namespace engine {

namespace {

// The whole of an open regular file, of the size fstat gives (a file that shrinks meanwhile is cut short).
bool ReadWhole(int fd, std::string& bytes) {
    std::size_t got = 0;
    // A read may return fewer bytes than asked, so the loop goes on until the buffer is full or
    // the file ends.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

}  // namespace

std::optional<std::string> FileBytes::Read(const std::filesystem::path& file, std::string* error,
                                           std::uintmax_t maxBytes, int openFlags) {
    const int fd = Files::OpenRegular(file, O_RDONLY | openFlags, error);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    std::string why;
    if (::fstat(fd, &info) != 0) {
        why = "cannot read " + file.string() + ": " + std::strerror(errno);
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        why = file.string() + " holds " + std::to_string(info.st_size) + " bytes, more than the " +
              std::to_string(maxBytes) + " it may";
    } else {
        bytes.emplace(static_cast<std::size_t>(info.st_size), '\0');
        if (!ReadWhole(fd, *bytes)) {
            // The reason is built before the close below, which could change errno.
            why = "cannot read " + file.string() + ": " + std::strerror(errno);
            bytes.reset();
        }
    }
    ::close(fd);
    // Success clears an older message in the caller's string; a failed open returned earlier with
    // its own reason.
    if (error) *error = why;
    return bytes;
}

}  // namespace engine
