#pragma once
// Whole-file reads and writes for small data files (pictures, settings, queues).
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

    // Replaces file with bytes through a temporary file beside it, so a reader (or a crash)
    // sees the old file or the new one, never a part; false, with the reason in *error, if it cannot.
    static bool WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                              std::string* error = nullptr);
    static bool WriteAllText(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& file);  // nullopt if unreadable
};

}  // namespace engine
