/*
 * Places the object each frame at its home plus a sine offset worked out afresh from the scaled
 * clock, so rounding to pixels does not pile up. Start must record home before the first Update.
 */
#include "engine/Drift.h"

#include <cmath>
#include <numbers>

#include "engine/AmbientRest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MotionSettings.h"
#include "engine/Time.h"

namespace engine {

void Drift::Start() { home = transform().localPosition; }

void Drift::Update() {
    if (MotionSettings::Reduced()) {
        transform().localPosition = home;
        return;
    }
    if (AmbientRest::Resting()) {
        // Taking this time off the clock in Offset lets the sway resume without a jump.
        rested += Time::DeltaTime();
        return;
    }
    transform().localPosition = home + glm::vec3(InWholePixels(Offset()), 0);
}

glm::vec2 Drift::Offset() const {
    // With a period of 24 and no phase, 6 unrested seconds make a quarter turn: the full
    // amplitude.
    const double turns = (Time::SinceStart() - rested) / period + phase;
    return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * turns));
}

// The offset rounded to whole screen pixels along each axis, through the parent's placement and
// the main camera.
glm::vec2 Drift::InWholePixels(glm::vec2 offset) const {
    const Camera* camera = Camera::Main();
    if (!camera) return offset;
    const Transform* parent = transform().Parent();
    const glm::mat4 toScreen =
        parent ? camera->WorldToScreen() * parent->LocalToWorld() : camera->WorldToScreen();
    const glm::vec2 perUnit(glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1])));
    if (perUnit.x <= 0 || perUnit.y <= 0) return offset;
    // At 50 pixels per unit, 0.113 becomes 5.65, rounds to 6 and returns as 0.12.
    return glm::round(offset * perUnit) / perUnit;
}

}  // namespace engine
