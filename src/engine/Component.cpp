/*
 * Reaches the transform through the owner, so gameObject must be set.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject->transform; }

}  // namespace engine
