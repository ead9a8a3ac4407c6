#include "Rng.h"

namespace levelgen {

Rng::Rng(std::uint64_t seed) : engine(seed) {}

std::uint64_t Rng::Below(std::uint64_t n) {
    // Reject the lowest 2^64 mod n outputs so that every remainder is equally likely.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t x = engine();
        if (x >= threshold) return x % n;
    }
}

double Rng::Unit() {
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

}  // namespace levelgen
