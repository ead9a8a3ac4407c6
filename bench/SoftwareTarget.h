#pragma once
// SDL's software renderer drawing into an ARGB surface of its own, as the offscreen frames do.
#include <SDL.h>

#include <glm/glm.hpp>

struct SoftwareTarget {
    explicit SoftwareTarget(glm::ivec2 size)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Surface* const surface;
    SDL_Renderer* const renderer;
};
