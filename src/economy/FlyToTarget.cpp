#include "economy/FlyToTarget.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "shared/GameSettings.h"

namespace economy {

void FlyToTarget::FlyTo(engine::Transform* targetPos) {
    const float seconds = kFlightSeconds * shared::GameSettings::FlightScale();  // shorter under reduced motion
    engine::Tween::Scale(transform(), targetPos->localScale, seconds);
    const engine::ObjectRef self = gameObject;
    engine::Tween::Move(transform(), targetPos->Position(), seconds)
        .SetDelay(engine::Random::Range(0.2f, 0.3f) * shared::GameSettings::FlightScale())
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] { engine::GameObject::Destroy(self.Get()); });
}

// Started after FlyTo's scale tween, so it is applied after it each frame: the coin is seen
// growing elastically from nothing.
void FlyToTarget::Start() {
    transform().localScale = glm::vec3(0.0f);
    engine::Tween::Scale(transform(), glm::vec3(1.0f), kFlightSeconds * shared::GameSettings::FlightScale())
        .SetEase(engine::Ease::OutElastic);
}

}  // namespace economy
