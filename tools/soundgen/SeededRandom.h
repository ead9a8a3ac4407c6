#pragma once
// A small seeded generator (xorshift64*): the same seed gives the same sounds on every machine.
#include <cstdint>

namespace soundgen {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed);
    double Uniform();                       // in [0, 1)
    double Range(double low, double high);  // in [low, high)
    int Below(int count);                   // an integer in [0, count)

private:
    std::uint64_t state;
};

}  // namespace soundgen
