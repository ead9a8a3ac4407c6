/*
 * Get uploads a picture on first use and later returns the stored texture, stamping it with the
 * current frame number. EndFrame advances that number and passes it to the eviction, so it belongs
 * once after each drawn frame.
 */
#include "engine/sdl/PhotoCache.h"

#include "engine/sdl/TextureEviction.h"

namespace engine {

PhotoCache::~PhotoCache() {
    for (auto& [key, upload] : uploads)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
}

SDL_Texture* PhotoCache::Get(const std::shared_ptr<const Texture2D>& picture) {
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return nullptr;
    auto it = uploads.find(picture.get());
    if (it != uploads.end() && it->second.source.lock() == picture) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    if (it != uploads.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        uploads.erase(it);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, picture->Width(), picture->Height());
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, picture->Pixels().data(), picture->Width() * 3);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // A failed creation is stored as null as well, so later calls return null from the entry
    // instead of trying again every frame.
    uploads.emplace(picture.get(), Upload{picture, texture, frame});
    return texture;
}

void PhotoCache::EndFrame() {
    ++frame;
    EvictUnusedTextures(uploads, frame);
}

}  // namespace engine
