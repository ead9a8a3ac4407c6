#pragma once
// Opening, whole-file reads and writes for small data files (pictures, settings, queues, logs).
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    Files() = delete;

    // Opens file with the open(2) flags given (O_RDONLY, O_WRONLY | O_CREAT | O_APPEND, ...) if it
    // is a regular file: a FIFO or device never holds the caller up, and with O_NOFOLLOW a link at
    // the last part of the path is refused. The descriptor (close-on-exec), or -1 with the reason
    // in *error, which stays empty when there is no file there and flags do not create one.
    static int OpenRegular(const std::filesystem::path& file, int flags, std::string* error = nullptr,
                           mode_t mode = 0644);
    // Replaces file with bytes through a temporary file beside it, so a reader (or a crash)
    // sees the old file or the new one, never a part; false, with the reason in *error, if it cannot.
    static bool WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                              std::string* error = nullptr);
    static bool WriteAllText(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
    // The same, and durable before it returns: the new file and its name are synced to the disk, so
    // a power cut too leaves the old file or the new one whole.
    static bool WriteAllTextSynced(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
    static bool SyncFolder(const std::filesystem::path& dir);  // makes the renames inside dir durable
    // What stands at path when it is neither a regular file nor absent ("a FIFO", "a folder",
    // "a symbolic link", ...; a link is not followed); else "".
    static std::string OddKind(const std::filesystem::path& path);
    // Far above any data file the game writes (settings, sessions, reminders, the analytics queue).
    static constexpr std::uintmax_t kMostDataBytes = std::uintmax_t{64} << 20;
    // The bytes of a file the game keeps in its data folder; nullopt if there is none, or, with one
    // log line saying why, if what is there is not a regular file (a link too), is larger than
    // kMostDataBytes or cannot be read.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& file);

private:
    static bool Replace(const std::filesystem::path& file, std::string_view text, bool synced, std::string* error);
};

}  // namespace engine
