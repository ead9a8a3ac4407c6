#include "engine/sdl/StretchCache.h"

#include "engine/sdl/TextureEviction.h"
#include "engine/sdl/UnblendedCopy.h"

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
// handed out twice (the count is the process's), so a mark found names the texture it was put on.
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
    return UnblendedCopy::Make(target, source, part, size);
}

void StretchCache::EndFrame() {
    ++frame;
    EvictUnusedTextures(stretches, frame, kStretchKeepFrames);
}

}  // namespace engine
