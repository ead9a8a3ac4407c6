#pragma once
// A slow side-to-side sway of its object about where it was placed, for living backgrounds.
// It moves in whole screen pixels, so between steps its object stands still and the frame need
// not be drawn again; it rests where it is while the player is away (AmbientRest) and goes on
// from there. Under reduced motion it stays where it was placed.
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
    glm::vec2 Offset() const;                          // along the sway at this moment, local units
    glm::vec2 InWholePixels(glm::vec2 offset) const;   // rounded to the screen's pixels

    glm::vec3 home{0.0f};
    double rested = 0;  // scaled seconds spent resting: the sway's clock stood still for them
};

}  // namespace engine
