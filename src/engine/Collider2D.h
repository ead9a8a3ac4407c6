#pragma once
// 2D colliders that follow their object's position, rotation and scale; only active ones count.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    static constexpr unsigned kKind = kCollider;
    using KindOwner = Collider2D;
    Collider2D() { kinds |= kKind; }
    glm::vec2 offset{0.0f};  // local units
    bool OverlapPoint(glm::vec2 world) const;  // whether the world point lies inside

protected:
    virtual bool ContainsLocal(glm::vec2 local) const = 0;
};

}  // namespace engine
