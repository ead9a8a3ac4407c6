#pragma once
// Records every SDL render call made on one renderer while a piece of work runs: this program
// defines SDL's render functions itself, notes each call while a recording runs and hands it on
// to the library's own (found past this program with dlsym(RTLD_NEXT)), so the game's renderer
// is recorded without knowing of it. Outside a recording a call costs a test and a jump.
#include <SDL.h>

#include <functional>

#include "RecordedFrame.h"

class SdlCallRecorder {
public:
    // Runs work and returns the render calls it made on renderer and the textures they used
    // (each read back as it was when first used). One recording at a time, on one thread.
    static RecordedFrame Record(SDL_Renderer* renderer, const std::function<void()>& work);
    // Runs and records work again until it makes no texture (the caches it fills are full, as in
    // a running game) and returns that recording, or the last of a few.
    static RecordedFrame RecordSettled(SDL_Renderer* renderer, const std::function<void()>& work);
};
