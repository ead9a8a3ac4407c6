/*
 * Writes go to a temporary file that is renamed over the target only once it is complete; reads
 * pass straight to FileBytes.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

}  // namespace

bool Files::WriteAllText(const std::filesystem::path& file, std::string_view text, std::string* error) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && WriteFully(fd, text.data(), text.size());
    // Saved at once, because close may change errno.
    const int writeError = errno;
    // A failed close counts as a failed write, so the old file is not replaced.
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (written && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    const int failure = written ? errno : writeError;
    std::error_code ignored;
    // The error_code form does not throw, for instance when the temporary file was never created.
    std::filesystem::remove(temporary, ignored);
    if (error) *error = "cannot write " + file.string() + ": " + std::strerror(failure);
    return false;
}

bool Files::WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteAllText(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& file) {
    return FileBytes::Read(file);
}

}  // namespace engine
