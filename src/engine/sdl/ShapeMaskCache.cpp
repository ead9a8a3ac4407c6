/*
 * Rasterises rounded rects and ellipses on the CPU, and hands the same texture back while size,
 * shape and colour repeat. Both public makers pass Get a key and a coverage function; Get looks
 * the key up, or else writes the pixels and stores the result. The map owns the textures, so
 * callers must not destroy them. EndFrame advances the count that Get stamps on the masks it
 * returns, which is how idle ones are told apart.
 */
#include "engine/sdl/ShapeMaskCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/sdl/TextureEviction.h"
#include "engine/sdl/TextureWriter.h"

namespace engine {

namespace {
constexpr int kLargest = 4096;

std::uint32_t Packed(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}
}  // namespace

// Must run while target is still alive, since SDL frees a renderer's textures along with it.
ShapeMaskCache::~ShapeMaskCache() {
    for (auto& [key, mask] : masks)
        if (mask.texture) SDL_DestroyTexture(mask.texture);
}

// Signed distance to the rounded box, turned into the share of a one-pixel-wide footprint inside it.
float ShapeMaskCache::RoundedRectCoverage(glm::vec2 p, glm::vec2 half, float radius) {
    // A radius above half the shorter side would turn the inner box below inside out.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p) - (half - glm::vec2(radius));
    // With half (10, 10) and radius 4, p (9.5, 0.5) gives q (3.5, -5.5) and distance -0.5, so full
    // coverage; the corner pixel (9.5, 9.5) gives about 0.95, so none.
    const float distance = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The distance is estimated by scaling the unit circle's; exact for circles, close for ellipses.
float ShapeMaskCache::EllipseCoverage(glm::vec2 p, glm::vec2 half) {
    // Keeps the division by half from meeting zero.
    if (half.x <= 0 || half.y <= 0) return 0;
    const float distance = (glm::length(p / half) - 1) * std::min(half.x, half.y);
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

SDL_Texture* ShapeMaskCache::RoundedRect(glm::ivec2 pixels, float radius, SDL_Color color) {
    const int quarters = static_cast<int>(std::lround(std::max(radius, 0.0f) * 4));
    // The mask is drawn with the rounded radius, so it matches its key whichever request came
    // first: 3.3 becomes 13 quarters, or 3.25.
    const float r = static_cast<float>(quarters) / 4;
    return Get({pixels.x, pixels.y, quarters, false, Packed(color)}, color,
               [r](glm::vec2 p, glm::vec2 half) { return RoundedRectCoverage(p, half, r); });
}

SDL_Texture* ShapeMaskCache::Ellipse(glm::ivec2 pixels, SDL_Color color) {
    return Get({pixels.x, pixels.y, 0, true, Packed(color)}, color,
               [](glm::vec2 p, glm::vec2 half) { return EllipseCoverage(p, half); });
}

template <class Coverage>
SDL_Texture* ShapeMaskCache::Get(Key key, SDL_Color color, Coverage coverage) {
    // Clamped before the lookup, so oversized requests share one entry and a zero size still
    // yields one pixel.
    std::get<0>(key) = std::clamp(std::get<0>(key), 1, kLargest);
    std::get<1>(key) = std::clamp(std::get<1>(key), 1, kLargest);
    if (auto it = masks.find(key); it != masks.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    const int w = std::get<0>(key), h = std::get<1>(key);
    const glm::vec2 half(0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h));
    const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    SDL_Texture* texture = WrittenTexture(target, w, h, [&](Uint8* pixels, int pitch) {
        auto at = [&](int x, int y) -> Uint32& { return reinterpret_cast<Uint32*>(pixels + y * pitch)[x]; };
        // The shapes are symmetric about both axes: one quadrant is worked out and mirrored.
        for (int y = 0; y < (h + 1) / 2; ++y)
            for (int x = 0; x < (w + 1) / 2; ++x) {
                // Samples at the pixel's centre. With w = 5, x = 0 lies at -2 and x = 2 at 0, the
                // middle column, which mirrors onto itself.
                const glm::vec2 p = glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - half;
                const auto alpha = static_cast<Uint32>(std::lround(coverage(p, half) * static_cast<float>(color.a)));
                // The colour stays unscaled even at zero alpha, so linear filtering does not
                // darken the edge.
                const Uint32 pixel = (alpha << 24) | rgb;
                at(x, y) = at(w - 1 - x, y) = at(x, h - 1 - y) = at(w - 1 - x, h - 1 - y) = pixel;
            }
    });
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        Debug::Log(std::string("Renderer: no texture for a shape: ") + SDL_GetError());
    }
    // A failure is stored as null too, so it is not retried and logged at each request while the
    // entry lasts.
    masks.emplace(key, Mask{texture, frame});
    return texture;
}

void ShapeMaskCache::EndFrame() {
    ++frame;
    EvictUnusedTextures(masks, frame);
}

}  // namespace engine
