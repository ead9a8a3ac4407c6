#pragma once
// One coin of a coin burst: grows elastically while it flies to the coin icon, then goes away.
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

namespace economy {

class FlyToTarget : public engine::Behaviour {
public:
    static constexpr float kFlightSeconds = 2;

    void FlyTo(engine::Transform* targetPos);  // called right after the coin is made
    void Start() override;
};

}  // namespace economy
