/*
 * Produces repeatable random numbers; every draw advances the same state through Uniform.
 */
#include "SeededRandom.h"

namespace soundgen {

// Zero is replaced because shifts and xors would keep the state at zero forever.
SeededRandom::SeededRandom(std::uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}

double SeededRandom::Uniform() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const std::uint64_t mixed = state * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(mixed >> 11) / 9007199254740992.0;  // 53 bits over 2^53
}

double SeededRandom::Range(double low, double high) {
    return low + (high - low) * Uniform();
}

int SeededRandom::Below(int count) {
    return static_cast<int>(Uniform() * count);
}

}  // namespace soundgen
