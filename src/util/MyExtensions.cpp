#include "util/MyExtensions.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/Engine.h"
#include "engine/Random.h"

namespace MyFunctions {

Letters MyExtensions::Anagram(const Letters& str) {
    // With one distinct character every order equals str, and the retry loop would never end.
    if (std::adjacent_find(str.begin(), str.end(), std::not_equal_to<>()) == str.end()) return str;
    Letters shuffled;
    do {
        shuffled = ShuffleCharsInString(str);
    } while (shuffled == str);
    return shuffled;
}

Letters MyExtensions::ShuffleCharsInString(const Letters& str) {
    Letters shuffled = str;
    Shuffle(shuffled);
    return shuffled;
}

std::vector<std::string> MyExtensions::ShuffleListOfStrings(std::vector<std::string>& shufflingList) {
    Shuffle(shufflingList);
    return shufflingList;
}

std::mt19937 MyExtensions::NewGenerator() {
    if (engine::Engine::HasCurrent() && engine::Engine::Current().Config().seeded) {
        std::seed_seq seed{engine::Random::Bits(), engine::Random::Bits()};
        return std::mt19937(seed);
    }
    // The counter keeps two seeds apart even where std::random_device is deterministic.
    static std::atomic<std::uint32_t> calls{0};
    std::random_device device;
    std::seed_seq seed{device(), device(), calls.fetch_add(1, std::memory_order_relaxed)};
    return std::mt19937(seed);
}

}  // namespace MyFunctions
