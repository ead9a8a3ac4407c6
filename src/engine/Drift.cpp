/*
 * Start keeps the placed position, and each Update sets the position afresh from it, so no error
 * builds up.
 */
#include "engine/Drift.h"

#include <cmath>
#include <numbers>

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
    // With period 24 and phase 0, 6 seconds give 0.25 turns: the full amplitude.
    const double turns = Time::SinceStart() / period + phase;
    const auto wave = static_cast<float>(std::sin(2 * std::numbers::pi * turns));
    transform().localPosition = home + glm::vec3(amplitude * wave, 0);
}

}  // namespace engine
