/*
 * Clamps the value and mirrors it to the fill image, if any.
 */
#include "engine/Slider.h"

#include <algorithm>

namespace engine {

void Slider::SetValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    if (Image* image = fill.Get()) image->fillAmount = value;
}

}  // namespace engine
