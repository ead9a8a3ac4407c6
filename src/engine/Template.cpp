/*
 * Builds a tree through the template's function, between the world's BeginBuild and EndBuild, then
 * places its root.
 */
#include "engine/Template.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

GameObject* Template::Instantiate(Transform* parent) const { return Instantiate(position, rotation, parent); }

GameObject* Template::Instantiate(glm::vec3 worldPosition, glm::quat worldRotation, Transform* parent) const {
    World& world = Engine::Current().world;
    world.BeginBuild();
    GameObject* root = GameObject::Create(name, parent);
    if (build) build(*root);
    // Placed after build, so the placement replaces whatever build set on the root's own
    // transform.
    root->transform.SetPosition(worldPosition);
    root->transform.SetRotation(worldRotation);
    root->transform.localScale = scale;
    world.EndBuild();
    return root;
}

}  // namespace engine
