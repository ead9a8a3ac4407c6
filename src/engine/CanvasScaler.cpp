/*
 * Blends the width and height ratios as logarithms: doubled width, unchanged height and weight 0.5
 * give about 1.41.
 */
#include "engine/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(glm::vec2 screen) const {
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

}  // namespace engine
