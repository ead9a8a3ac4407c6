/*
 * Tests a point against half the size each way, edges included.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(glm::vec2 local) const {
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

}  // namespace engine
