#pragma once
// The engine's random source: seedable, so a headless run with a seed is repeatable.
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    static int Range(int min, int maxExclusive);   // min when the range is empty
    static float Range(float min, float max);      // both ends included
    static float Value();                          // 0 to 1, both included
    static glm::vec3 InsideUnitSphere();           // a point within radius 1, uniform over the volume
    static std::uint32_t Bits();                   // 32 uniform bits
};

}  // namespace engine
