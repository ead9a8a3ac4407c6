#pragma once
// Folds what a frame draws into 64 bits with a multiply and shift per word: a few nanoseconds an
// item, and a chance of two different looks meeting far below that of any other fault. The
// frame's fingerprint and the software renderer's kept pictures both compare looks by it.
#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/Color.h"

namespace engine {

class LookFold {
public:
    void Add(std::uint64_t word) {
        state = (state ^ word) * 0x9E3779B97F4A7C15ull;
        state ^= state >> 29;
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(const void* pointer) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            word = (word << 8) | static_cast<unsigned char>(text[i]);
            if (i % 8 == 7) Add(word), word = 0;
        }
        Add(word);
    }
    void Add(glm::vec2 v) { All(v.x, v.y); }
    void Add(glm::vec3 v) { All(v.x, v.y, v.z); }
    void Add(glm::ivec2 v) { All(v.x, v.y); }
    void Add(const Color& c) { All(c.r, c.g, c.b, c.a); }
    void Add(const glm::mat4& m) {
        for (int column = 0; column < 4; ++column) Add(glm::vec3(m[column]));
    }
    template <class E>
        requires std::is_enum_v<E>
    void Add(E value) { Add(static_cast<int>(value)); }
    template <class... Values>
    void All(const Values&... values) { (Add(values), ...); }
    std::uint64_t Value() const { return state; }

    friend bool operator==(const LookFold&, const LookFold&) = default;

private:
    std::uint64_t state = 0xCBF29CE484222325ull;
};

}  // namespace engine
