#pragma once
// Point queries against the active 2D colliders.
#include <glm/glm.hpp>

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // The collider under origin. Only a zero direction is supported: the game asks what lies
    // under a point, never along a ray. With several overlapping, the last in hierarchy order wins.
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction);
};

}  // namespace engine
