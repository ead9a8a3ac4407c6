/*
 * Moves a coin marker to a target once LerpUp has set it, then deactivates the object and rearms
 * it for another flight.
 */
#include "economy/CoinScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "shared/GameSettings.h"

namespace economy {

void CoinScript::Start() {
    mySP = gameObject->GetComponent<engine::SpriteRenderer>();
    dur *= shared::GameSettings::FlightScale();  // reduced motion: the flight is shorter
}

void CoinScript::LerpUp(engine::Transform* finalPos) {
    destPos = finalPos->TransformPoint(glm::vec3(0.0f));
    lerpUp = true;
}

void CoinScript::Update() {
    if (!lerpUp) return;
    t += engine::Time::DeltaTime();
    const float k = std::clamp(t / dur, 0.0f, 1.0f);
    engine::Transform& tr = transform();
    // Each frame covers the fraction k of the distance still left, so the coin speeds up and is
    // exactly at destPos once k reaches 1.
    tr.SetPosition(tr.Position() + (destPos - tr.Position()) * k);
    // Alpha reaches 0 at half the flight: with dur 3, after 1.5 s.
    if (mySP) mySP->color = engine::Color{1, 1, 1, 1 - 2 * t / dur};
    if (t >= dur) {
        t = 0;
        lerpUp = false;
        gameObject->SetActive(false);
    }
}

}  // namespace economy
