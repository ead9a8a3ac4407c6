/*
 * Copies part of a texture, alpha included, into a new target texture by borrowing the renderer
 * and the source, whose state is saved first and put back on success and failure alike. The caller
 * owns the texture returned. A separate geometric test tells whether a quad is a plain rotation.
 */
#include "engine/sdl/UnblendedCopy.h"

#include <cmath>

namespace engine {

SDL_Texture* UnblendedCopy::Make(SDL_Renderer* target, SDL_Texture* source, const SDL_Rect& part,
                                 glm::ivec2 size, std::vector<Uint32>* pixels) {
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureBlendMode(source, &blend) != 0 || size.x <= 0 ||
        size.y <= 0)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!texture) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(target);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(target, &clip);
    // The rect alone cannot tell that clipping is off, so the flag is kept with it.
    const bool clipped = SDL_RenderIsClipEnabled(target);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    if (pixels) pixels->resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    bool drawn =
        SDL_SetRenderTarget(target, texture) == 0 && SDL_RenderCopy(target, source, &part, nullptr) == 0;
    // This reads the current render target, so it must come before the previous one is restored.
    if (drawn && pixels)
        drawn = SDL_RenderReadPixels(target, nullptr, format, pixels->data(), size.x * 4) == 0;
    SDL_SetRenderTarget(target, previous);
    // The clip applies to the current target, hence only after the switch back.
    SDL_RenderSetClipRect(target, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!drawn) {
        if (pixels) pixels->clear();
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

bool UnblendedCopy::IsRotation(const glm::vec2& across, const glm::vec2& down) {
    const float width = glm::length(across), height = glm::length(down);
    const float cross = across.x * down.y - across.y * down.x;  // positive unless the quad is mirrored
    // The dot product is zero for square corners; a 200 x 100 quad may be off by 0.001 * 200 * 100
    // = 20.
    return width >= 1 && height >= 1 && cross > 0 &&
           std::abs(glm::dot(across, down)) <= 1e-3f * width * height;
}

}  // namespace engine
