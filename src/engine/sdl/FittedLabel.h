#pragma once
// A label as the renderer draws it: its rect and the pixels its text takes there, after its fit.
#include <glm/glm.hpp>

namespace engine {

class Text;

struct FittedLabel {
    const Text* text;
    glm::vec2 box;     // the rect, in pixels
    glm::ivec2 drawn;  // the rendered text, in pixels
    float fontSize;    // as drawn, in the label's own units (below its fontSize where it shrank)
    float pixelSize;   // the same in pixels: one line fits its rect's height when its em does
    int lines;

    // Its lines within the rect's width, and one line's em or several lines' height within its
    // height, to the pixel the renderer rounds to.
    bool Fits() const {
        constexpr float slack = 1;
        const float height = lines == 1 ? pixelSize : static_cast<float>(drawn.y);
        return static_cast<float>(drawn.x) <= box.x + slack && height <= box.y + slack;
    }
};

}  // namespace engine
