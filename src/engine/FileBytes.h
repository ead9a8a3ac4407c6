#pragma once
// Whole files read in one go: one size query and one read, not a character at a time.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FileBytes {
public:
    static std::optional<std::string> Read(const std::filesystem::path& file);  // nullopt if it is not a file that can be read
};

}  // namespace engine
