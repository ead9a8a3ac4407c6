#pragma once
// A circle collider of a radius around its object's position (plus offset).
#include "engine/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units

protected:
    bool ContainsLocal(glm::vec2 local) const override;
};

}  // namespace engine
