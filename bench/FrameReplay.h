#pragma once
// A recorded frame drawn again by a bare SDL program: the same calls in the same order on another
// renderer, with textures of the same pixels, format, access, size, blending, scaling and
// modulation, made once beforehand (as a program that loaded its pictures at start).
#include <SDL.h>

#include <string>

#include "RecordedFrame.h"

class FrameReplay {
public:
    FrameReplay(const RecordedFrame& frame, SDL_Renderer* renderer);
    ~FrameReplay();
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    void Draw();  // the renderer's starting state, then every recorded call
    const std::string& Problem() const { return problem; }  // a texture that could not be made; empty if none

private:
    const RecordedFrame& frame;
    RecordedFrame::Target target;
    std::string problem;
};
