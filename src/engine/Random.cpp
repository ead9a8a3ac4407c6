/*
 * Draws all numbers from one generator, the running engine's or else a fallback, so a seed repeats
 * a run only if the same calls follow in the same order.
 */
#include "engine/Random.h"

#include <cmath>
#include <random>

#include "engine/Engine.h"

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 fallback(5489u);  // used only without a running engine
    return Engine::HasCurrent() ? Engine::Current().random : fallback;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both bounds, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // The distribution excludes its upper bound, so the next float above max makes max itself
    // reachable.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, INFINITY))(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::uint32_t Random::Bits() { return Generator()(); }

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {  // rejection keeps the distribution uniform; 52% of draws are kept
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
