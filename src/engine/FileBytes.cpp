#include "engine/FileBytes.h"

#include <fstream>

namespace engine {

std::optional<std::string> FileBytes::Read(const std::filesystem::path& file) {
    // A folder opens as a stream on Linux, and reading it throws from inside the stream buffer.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

}  // namespace engine
