#include "engine/GameArea.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Beyond the aspects the game keeps the nearest one, so it is never laid out at a shape it is not made for.
GameArea GameArea::Fit(glm::ivec2 window, float minAspect, float maxAspect) {
    const float aspect = window.y > 0 ? static_cast<float>(window.x) / static_cast<float>(window.y) : 1;
    glm::ivec2 size = window;
    if (aspect > maxAspect) size.x = std::max(1, static_cast<int>(std::lround(window.y * maxAspect)));
    if (aspect < minAspect) size.y = std::max(1, static_cast<int>(std::lround(window.x / minAspect)));
    return {.window = window, .origin = (window - size) / 2, .size = size};
}

GameArea GameArea::Whole(glm::ivec2 screen) {
    return {.window = screen, .origin = glm::ivec2(0), .size = screen};
}

}  // namespace engine
