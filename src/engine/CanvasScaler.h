#pragma once
// Sets how many pixels a canvas unit takes, from a reference resolution and a match weight.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    static constexpr unsigned kKind = kCanvasScaler;
    using KindOwner = CanvasScaler;
    CanvasScaler() { kinds |= kKind; }

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0;  // 0 scales by the width, 1 by the height, between blends (in log space)

    float ScaleFactor(glm::vec2 screen) const;  // pixels per canvas unit
};

}  // namespace engine
