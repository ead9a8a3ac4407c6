#pragma once
// A text label in the bundled typeface. In the interface it is laid out in its object's rect;
// in world space in a box of `size` world units centred on its object.
#include <string>

#include <glm/glm.hpp>

#include "engine/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    static constexpr unsigned kKind = kText;
    using KindOwner = Text;
    Text() { kinds |= kKind; }

    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    std::string text;
    float fontSize = 48;  // canvas units in the interface, world units in world space
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    glm::vec2 size{1.0f};  // world-space box
};

}  // namespace engine
