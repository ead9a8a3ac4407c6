#pragma once
// An ARGB texture whose pixels are written once, with no surface between: SDL clears a new
// surface and then copies it into the texture, twice the memory traffic of the writing itself.
// On SDL's software renderer a streaming texture's lock hands out the texture's own pixels; on a
// GPU the pixels go into a buffer that is uploaded as it is (a streaming texture there would keep
// a second copy for as long as it lives).
#include <SDL.h>

#include <cstddef>
#include <memory>

namespace engine {

// write(Uint8* pixels, int pitch) fills every one of the w x h ARGB8888 pixels, pitch bytes a
// row. Null when no texture can be made.
template <class Write>
SDL_Texture* WrittenTexture(SDL_Renderer* target, int w, int h, Write write) {
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_Texture* texture = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888,
                                             software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    bool written = false;
    if (software) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            write(static_cast<Uint8*>(pixels), pitch);
            SDL_UnlockTexture(texture);
            written = true;
        }
    } else {
        const auto pixels = std::make_unique_for_overwrite<Uint32[]>(static_cast<std::size_t>(w) * h);
        write(reinterpret_cast<Uint8*>(pixels.get()), w * 4);
        written = SDL_UpdateTexture(texture, nullptr, pixels.get(), w * 4) == 0;
    }
    if (written) return texture;
    SDL_DestroyTexture(texture);
    return nullptr;
}

}  // namespace engine
