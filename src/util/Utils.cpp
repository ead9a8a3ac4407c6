/*
 * Creates children from templates and clears them away again.
 */
#include "util/Utils.h"

#include "engine/GameObject.h"
#include "engine/Template.h"

namespace MyFunctions {

engine::GameObject* Utils::SpawnObject(const engine::Template& objToSpawn, engine::Transform* parentTransform) {
    return objToSpawn.Instantiate(parentTransform);
}

void Utils::DeleteAllChilds(engine::GameObject* parentObj) {
    // Destroy takes effect at the end of the frame, so the children stay in place during this
    // walk.
    for (engine::Transform* child : parentObj->transform.Children()) engine::GameObject::Destroy(child->gameObject);
}

}  // namespace MyFunctions
