/*
 * Adds a shrinking sine to the x of a remembered resting position each Update. Play sets that
 * position and restarts the clock; running out of time or being disabled both end in Stop, which
 * puts the resting position back.
 */
#include "engine/Shake.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/MotionSettings.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

glm::vec3 Shake::Current() const {
    if (const auto* rect = gameObject->GetComponent<RectTransform>())
        return glm::vec3(rect->AnchoredPosition(), 0);
    return transform().localPosition;
}

void Shake::Put(glm::vec3 position) {
    if (auto* rect = gameObject->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(position));
    else
        transform().localPosition = position;
}

void Shake::Play() {
    if (MotionSettings::Reduced()) return;
    // Mid-shake the current position includes the swing, so storing it would shift the resting
    // place.
    if (!shaking) rest = Current();
    shaking = true;
    elapsed = 0;
}

// A sine whose swings shrink to nothing: quick at first, settling into place.
void Shake::Update() {
    if (!shaking) return;
    elapsed += Time::DeltaTime();
    if (elapsed >= duration) {
        Stop();
        return;
    }
    // Squared below: halfway through, swings reach a quarter of amplitude.
    const float left = 1 - elapsed / duration;
    const float swing = amplitude * left * left * std::sin(2 * std::numbers::pi_v<float> * frequency * elapsed);
    Put(rest + glm::vec3(swing, 0, 0));
}

void Shake::OnDisable() {
    if (shaking) Stop();
}

void Shake::Stop() {
    shaking = false;
    Put(rest);
}

}  // namespace engine
