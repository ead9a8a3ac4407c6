#pragma once
// A seeded random source that draws the same numbers with every standard library: the output of
// std::mt19937_64 is fixed by the standard but its distributions are not, so the draws are ours.
#include <cstdint>
#include <random>
#include <utility>

namespace levelgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Below(std::uint64_t n);  // uniform in [0, n); n must be positive
    double Unit();                         // uniform in [0, 1)

    template <class Sequence>
    void Shuffle(Sequence& items) {  // Fisher-Yates: every order equally likely
        for (std::size_t n = items.size(); n >= 2; --n) std::swap(items[Below(n)], items[n - 1]);
    }

private:
    std::mt19937_64 engine;
};

}  // namespace levelgen
