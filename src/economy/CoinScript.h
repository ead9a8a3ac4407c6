#pragma once
// A coin marker of the answer grid: floats up to the coin label when its word pays, fading out.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace economy {

class CoinScript : public engine::Behaviour {
public:
    float t = 0;
    float dur = 3;
    bool lerpUp = false;
    glm::vec3 destPos{0.0f};
    engine::SpriteRenderer* mySP = nullptr;

    void Start() override;
    void Update() override;
    void LerpUp(engine::Transform* finalPos);  // starts the float-up towards finalPos's origin
};

}  // namespace economy
