/*
 * Divides the screen's pixels by the scaler's factor to get canvas units; without a scaler they
 * are equal.
 */
#include "engine/Canvas.h"

#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const auto* scaler = gameObject->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(Screen::Size()) : 1.0f;
}

glm::vec2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

}  // namespace engine
