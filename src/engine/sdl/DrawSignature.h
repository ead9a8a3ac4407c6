#pragma once
// What a run of draw items puts on screen, folded value by value, so that a picture kept of them
// can tell whether it still holds. Each item is named by its object's never-reused serial, so a
// later scene's object at the same address never passes for an earlier one; a picture made at
// run time is named by its address and held weakly, so one freed since (a new one may stand at
// its address) makes the signature hold no more.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <glm/glm.hpp>

#include "engine/DrawList.h"
#include "engine/FrameLook.h"
#include "engine/LookFold.h"

namespace engine {

class DrawSignature {
public:
    // Everything the item draws, where and how: its place (toScreen, the press's if pressed), shade,
    // colour, fade, clip and what its kind draws (picture, text, gradient, line, live pieces).
    void Add(const DrawItem& item, const glm::mat4& toScreen, float shade);
    // What the item shows, not where: which object it is, its colour, shade and fade, picture and text.
    void AddLook(const DrawItem& item, float shade);
    void Add(glm::ivec2 size, SDL_Color clear);  // the picture's size and the colour under it
    void Add(const SDL_Rect& area);              // a veil's place

    // Whether both fold the same values and no run-time picture the kept one names has been freed.
    friend bool operator==(const DrawSignature& kept, const DrawSignature& now);

private:
    LookFold fold;
    FrameLook::Photos photos;
};

}  // namespace engine
