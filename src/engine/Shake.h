#pragma once
// Shakes its object from side to side and brings it back to exactly where it stood: the
// anchored position of an interface element, the local position of anything else. A new shake
// while one runs starts over from the same resting place. Under reduced motion it stands still.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {

class Shake : public Behaviour {
public:
    float amplitude = 0.12f;  // the first swing: canvas units for interface elements, else local units
    float duration = 0.35f;   // seconds
    float frequency = 14;     // swings per second

    void Play();                               // starts a shake with the fields above
    bool IsShaking() const { return shaking; }

    void Update() override;
    void OnDisable() override;  // a hidden object comes back to rest at once

private:
    glm::vec3 Current() const;
    void Put(glm::vec3 position);
    void Stop();

    bool shaking = false;
    float elapsed = 0;
    glm::vec3 rest{0.0f};
};

}  // namespace engine
