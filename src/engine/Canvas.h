#pragma once
// The root of an interface tree. A screen-space canvas covers the main camera's view and draws
// over the world; a canvas scaler on it sets how many pixels a canvas unit takes.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr unsigned kKind = kCanvas;
    using KindOwner = Canvas;
    Canvas() { kinds |= kKind | kLayout; }
    enum class Mode { ScreenSpace, WorldSpace };
    Mode renderMode = Mode::ScreenSpace;
    int sortingOrder = 0;  // screen-space canvases draw in this order, after the world

    float ScaleFactor() const;  // pixels per canvas unit (1 without a scaler)
    glm::vec2 Size() const;     // canvas units covering the screen
};

}  // namespace engine
