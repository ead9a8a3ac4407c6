/*
 * Draws a turned picture by working back from each screen pixel to the texel it shows. Draw
 * refuses unsuitable quads, fetches the picture's kept texels, fills part of one shared scratch
 * texture and lets SDL blend that onto the target. Texels are read at a texture's first use and
 * stay until EndFrame finds them idle; EndFrame has to run once a frame, since it also advances
 * the count that ages them.
 */
#include "engine/sdl/TurnedCopy.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/StretchCache.h"
#include "engine/sdl/UnblendedCopy.h"

namespace engine {

namespace {
// Texels last used in frame 10 survive the ends of frames 10 and 11 and go at the end of 12, when
// 13 - 10 reaches 3.
constexpr std::int64_t kTexelsKeepFrames = 3;  // kept through a frame without the turn
}

TurnedCopy::~TurnedCopy() {
    if (scratch) SDL_DestroyTexture(scratch);
}

bool TurnedCopy::Draw(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMax,
                      SDL_Color color) {
    const glm::vec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
    if (!UnblendedCopy::IsRotation(across, down)) return false;
    const float width = glm::length(across), height = glm::length(down);
    const Texels* source = TexelsOf(texture);
    if (!source) return false;
    // The quad's bounds in whole pixels, within the viewport.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target, &viewport);
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    // first is inclusive, last exclusive: a quad from x 10.3 to 20.2 gives 10 and 21, so 11
    // columns.
    const glm::ivec2 first = glm::max(glm::ivec2(glm::floor(low)), glm::ivec2(0));
    const glm::ivec2 last = glm::min(glm::ivec2(glm::ceil(high)), glm::ivec2(viewport.w, viewport.h));
    const glm::ivec2 size = last - first;
    if (size.x <= 0 || size.y <= 0) return true;  // nothing of it on screen
    if (!FitScratch(size)) return false;
    void* data = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, size.x, size.y};
    if (SDL_LockTexture(scratch, &part, &data, &pitch) != 0) return false;
    // Each pixel's centre, in the quad's own units (0 to 1 across and down), then in texels.
    const glm::vec2 perAcross = across / (width * width), perDown = down / (height * height);
    const glm::vec2 texelsSpan = uvMax * glm::vec2(source->size);
    for (int y = 0; y < size.y; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(data) +
                                              static_cast<std::ptrdiff_t>(pitch) * y);
        const glm::vec2 start = glm::vec2(first) + glm::vec2(0.5f, 0.5f + static_cast<float>(y)) - corners[0];
        // Projecting on a side and dividing by its squared length gives the fraction along it:
        // with across (200, 0), a centre 50 right of the corner has u = 50 * 200 / 40000 = 0.25. A
        // step right adds only the x parts.
        float u = glm::dot(start, perAcross), v = glm::dot(start, perDown);
        for (int x = 0; x < size.x; ++x, u += perAcross.x, v += perDown.x) {
            const bool inside = u >= 0 && u < 1 && v >= 0 && v < 1;
            if (!inside) {
                // Transparent, so the blend leaves the target as it is; it must be written, as a
                // locked texture need not hold its old pixels.
                row[x] = 0;
                continue;
            }
            const int tx = std::min(static_cast<int>(u * texelsSpan.x), source->size.x - 1);
            const int ty = std::min(static_cast<int>(v * texelsSpan.y), source->size.y - 1);
            row[x] = source->pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(source->size.x) +
                                    static_cast<std::size_t>(tx)];
        }
    }
    SDL_UnlockTexture(scratch);
    SDL_SetTextureColorMod(scratch, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(scratch, color.a);
    const SDL_Rect place{first.x, first.y, size.x, size.y};
    return SDL_RenderCopy(target, scratch, &part, &place) == 0;
}

const TurnedCopy::Texels* TurnedCopy::TexelsOf(SDL_Texture* texture) {
    auto [it, added] = texels.try_emplace(StretchCache::MarkOf(texture));
    Texels& found = it->second;
    found.lastUsed = frame;
    // A failed read leaves an empty entry, so the slow readback is not repeated at each draw, only
    // after the entry has aged out.
    if (added && !Read(texture, found)) found.pixels.clear();
    return found.pixels.empty() ? nullptr : &found;
}

// Copied unblended into a target texture of its size and read back, as the stretch cache makes
// its stretches.
bool TurnedCopy::Read(SDL_Texture* texture, Texels& into) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    SDL_Texture* copy = UnblendedCopy::Make(target, texture, {0, 0, w, h}, {w, h}, &into.pixels);
    if (!copy) return false;
    SDL_DestroyTexture(copy);
    into.size = {w, h};
    return true;
}

bool TurnedCopy::FitScratch(glm::ivec2 size) {
    if (scratch && size.x <= scratchSize.x && size.y <= scratchSize.y) return true;
    if (scratch) SDL_DestroyTexture(scratch);
    // Neither side shrinks: 300 x 100 followed by 100 x 300 makes 300 x 300, which then fits both.
    scratchSize = glm::max(size, scratchSize);
    scratch = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchSize.x,
                                scratchSize.y);
    if (!scratch) return false;
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    return true;
}

void TurnedCopy::EndFrame() {
    ++frame;
    std::erase_if(texels,
                  [this](const auto& entry) { return frame - entry.second.lastUsed >= kTexelsKeepFrames; });
}

}  // namespace engine
