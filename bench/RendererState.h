#pragma once
// What an SDL renderer draws with besides its target: scale, viewport, clip rect, draw colour and
// blend mode. Read before the recorder borrows the renderer and put back after; a replay starts
// from the state its recording started from.
#include <SDL.h>

struct RendererState {
    SDL_FPoint scale{1, 1};
    SDL_Rect viewport{};
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Color draw{};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;

    static RendererState Of(SDL_Renderer* renderer);
    // Sets target (null: the renderer's own surface or window), then this state on it.
    void Apply(SDL_Renderer* renderer, SDL_Texture* target) const;
};
