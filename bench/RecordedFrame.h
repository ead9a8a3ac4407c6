#pragma once
// One frame's SDL render calls as the game made them, with the pixels and state of every texture
// they read: what a bare SDL program has to do to draw the same frame (FrameReplay does it).
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "RendererState.h"

struct RecordedFrame {
    // The renderer a replay draws on and its textures, by slot.
    struct Target {
        SDL_Renderer* renderer;
        std::vector<SDL_Texture*> textures;
    };
    using Call = std::function<void(Target&)>;  // one SDL call with the recorded arguments
    // A texture the frame found, as it was when the frame first used it; one the frame made
    // itself has no pixels (its making is one of the calls).
    struct Texture {
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        int access = SDL_TEXTUREACCESS_STATIC;
        int width = 0, height = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
        SDL_Color mod{255, 255, 255, 255};  // colour and alpha modulation
        std::vector<Uint8> pixels;          // rows of width pixels in format, no padding
        bool madeInFrame = false;
    };

    RendererState start;   // the renderer's state when the frame began
    int startTarget = -1;  // the slot of the target it drew into then; -1: the renderer's own
    std::vector<Texture> textures;
    std::vector<Call> calls;
    std::string problem;             // what could not be recorded; empty when the frame is whole
};
