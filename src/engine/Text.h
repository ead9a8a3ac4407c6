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
    // How a text that would overflow its rect is made to fit: broken into lines at its spaces,
    // drawn smaller (down to minFontSize), or first broken and then drawn smaller.
    enum class Fit { None, Wrap, Shrink, WrapThenShrink };

    std::string text;
    float fontSize = 48;  // canvas units in the interface, world units in world space
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    glm::vec2 size{1.0f};  // world-space box
    Fit fit = Fit::None;
    float minFontSize = 20;            // the smallest a shrinking fit goes, in fontSize's units
    bool followsReadingScale = false;  // drawn at ReadingSettings::TextScale times fontSize
};

}  // namespace engine
