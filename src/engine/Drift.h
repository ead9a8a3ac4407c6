#pragma once
// A slow side-to-side sway of its object about where it was placed, for living backgrounds.
// Under reduced motion it stays where it was placed.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {

class Drift : public Behaviour {
public:
    glm::vec2 amplitude{0.3f, 0};  // local units either side
    float period = 24;             // seconds for one sway there and back
    float phase = 0;               // 0..1 of a period at the start

    void Start() override;
    void Update() override;

private:
    glm::vec3 home{0.0f};
};

}  // namespace engine
