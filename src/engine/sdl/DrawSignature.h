#pragma once
// What a run of draw items puts on screen, written out value by value, so that a picture kept
// of them can tell whether it still holds: two signatures are equal only when every value is.
// Each item is named by its object's never-reused serial, so a later scene's object at the same
// address never passes for an earlier one.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/DrawList.h"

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

    friend bool operator==(const DrawSignature&, const DrawSignature&) = default;

private:
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Put(const std::string& text);
    void PutKind(const Graphic& graphic);

    std::string bytes;
};

}  // namespace engine
