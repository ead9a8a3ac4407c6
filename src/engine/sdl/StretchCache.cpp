#include "engine/sdl/StretchCache.h"

#include "engine/sdl/TextureEviction.h"

namespace engine {

namespace {
// Kept through a frame without it; a size passed through (a tile's pop) is soon let go.
constexpr std::int64_t kStretchKeepFrames = 3;
}

StretchCache::~StretchCache() {
    for (auto& [key, stretch] : stretches)
        if (stretch.texture) SDL_DestroyTexture(stretch.texture);
}

// A texture's mark lives in its user data, which SDL clears for every new texture: a mark is never
// handed out twice, so a mark found names the texture it was put on.
std::uintptr_t StretchCache::MarkOf(SDL_Texture* source) {
    if (const auto mark = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(source))) return mark;
    SDL_SetTextureUserData(source, reinterpret_cast<void*>(++marks));
    return marks;
}

SDL_Texture* StretchCache::Get(SDL_Texture* source, const SDL_Rect& part, glm::ivec2 size) {
    const Key key{MarkOf(source), part.x, part.y, part.w, part.h, size.x, size.y};
    auto it = stretches.find(key);
    if (it == stretches.end()) {
        stretches.emplace(key, Stretch{nullptr, frame, false});
        return nullptr;
    }
    Stretch& stretch = it->second;
    stretch.lastUsed = frame;
    if (!stretch.tried) {
        stretch.texture = Make(source, part, size);
        stretch.tried = true;
    }
    return stretch.texture;
}

// Drawn by the renderer itself, with blending off, as its scaled copy stretches before it blends.
SDL_Texture* StretchCache::Make(SDL_Texture* source, const SDL_Rect& part, glm::ivec2 size) {
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_GetTextureBlendMode(source, &blend) != 0)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!texture) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(target);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(target, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(target);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_SetRenderTarget(target, texture) == 0 && SDL_RenderCopy(target, source, &part, nullptr) == 0;
    SDL_SetRenderTarget(target, previous);
    SDL_RenderSetClipRect(target, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!drawn) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

void StretchCache::EndFrame() {
    ++frame;
    EvictUnusedTextures(stretches, frame, kStretchKeepFrames);
}

}  // namespace engine
