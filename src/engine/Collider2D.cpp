/*
 * Takes the world point into local space at the object's own depth, then measures it from the
 * offset.
 */
#include "engine/Collider2D.h"

#include "engine/GameObject.h"

namespace engine {

bool Collider2D::OverlapPoint(glm::vec2 world) const {
    const glm::vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().Position().z});
    return ContainsLocal(glm::vec2(local) - offset);
}

}  // namespace engine
