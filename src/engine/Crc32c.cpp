/*
 * Computes the checksum a byte at a time from a lookup table built on first use, starting from all
 * ones and inverting the result, so empty input gives 0.
 */
#include "engine/Crc32c.h"

#include <array>

namespace engine {

namespace {

std::array<std::uint32_t, 256> Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        // The polynomial is bit-reversed, hence the right shifts and the low-bit test.
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
        table[i] = crc;
    }
    return table;
}

}  // namespace

std::uint32_t Crc32c::Of(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = Table();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace engine
