/*
 * Holds a colour as four floats, built from packed hex or by blending; values are not clamped.
 */
#pragma once
// An RGBA colour with components from 0 to 1.
#include <cstdint>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {  // 0xRRGGBB
        // 0xFF4D5E splits into 255, 77 and 94, giving about 1, 0.30 and 0.37.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
