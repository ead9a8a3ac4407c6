/*
 * Compares squared lengths, which needs no square root; the rim counts as inside.
 */
#include "engine/CircleCollider2D.h"

namespace engine {

bool CircleCollider2D::ContainsLocal(glm::vec2 local) const { return glm::dot(local, local) <= radius * radius; }

}  // namespace engine
