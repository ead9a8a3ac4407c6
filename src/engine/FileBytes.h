#pragma once
// Whole files read in one go: one size query and one read, not a character at a time.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace engine {

class FileBytes {
public:
    static constexpr std::uintmax_t kAnySize = std::numeric_limits<std::uintmax_t>::max();

    // The bytes of file, opened through Files::OpenRegular with openFlags added (O_NOFOLLOW refuses
    // a link); nullopt, with the reason in *error, if it is not a regular file, is larger than
    // maxBytes or cannot be read. *error stays empty when there is no file at all.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr,
                                           std::uintmax_t maxBytes = kAnySize, int openFlags = 0);
};

}  // namespace engine
