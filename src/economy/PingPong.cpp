/*
 * Folds a number into a triangle wave and applies it as tilt.
 */
#include "economy/PingPong.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace economy {

float PingPong::Value(float t, float length) {
    if (length <= 0) return 0;
    // With length 20, t = 30 returns 10.
    const float phase = std::fmod(std::abs(t), 2 * length);
    return phase <= length ? phase : 2 * length - phase;
}

void PingPong::Update() { transform().SetLocalEulerZ(Value(engine::Time::DeltaTime() * 100, length)); }

}  // namespace economy
