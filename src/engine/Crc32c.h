#pragma once
// CRC-32C (Castagnoli), the checksum LevelDB's logs carry, for the store's own files too.
#include <cstdint>
#include <string_view>

namespace engine {

class Crc32c {
public:
    Crc32c() = delete;

    static std::uint32_t Of(std::string_view bytes);  // the plain (unmasked) checksum of bytes
};

}  // namespace engine
