#include "RendererState.h"

RendererState RendererState::Of(SDL_Renderer* renderer) {
    RendererState state;
    SDL_RenderGetScale(renderer, &state.scale.x, &state.scale.y);
    SDL_RenderGetViewport(renderer, &state.viewport);
    state.clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &state.clip);
    SDL_GetRenderDrawColor(renderer, &state.draw.r, &state.draw.g, &state.draw.b, &state.draw.a);
    SDL_GetRenderDrawBlendMode(renderer, &state.blend);
    return state;
}

// The target first: SDL gives a newly set target a viewport, clip and scale of its own.
// The scale before the viewport, which SDL reads in scaled units.
void RendererState::Apply(SDL_Renderer* renderer, SDL_Texture* target) const {
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetScale(renderer, scale.x, scale.y);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawColor(renderer, draw.r, draw.g, draw.b, draw.a);
    SDL_SetRenderDrawBlendMode(renderer, blend);
}
