#include "engine/Physics2D.h"

#include <cstdint>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
void Collect(const GameObject& object, std::vector<Collider2D*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (object.HasKind(Component::kCollider))
        for (const auto& component : object.Components())
            if (auto* collider = ComponentCast<Collider2D>(component.get())) out.push_back(collider);
    for (const Transform* child : object.transform.Children()) Collect(*child->gameObject, out);
}

// The active colliders in hierarchy order, found again only when the world's version changes
// (the query runs each frame a finger is held on the wheel).
const std::vector<Collider2D*>& ActiveColliders(const World& world) {
    static std::uint64_t foundIn = 0;
    static std::vector<Collider2D*> found;
    if (world.Version() == foundIn) return found;
    found.clear();
    for (const GameObject* root : world.Roots()) Collect(*root, found);
    foundIn = world.Version();
    return found;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 /*direction*/) {
    RaycastHit2D hit;
    for (Collider2D* collider : ActiveColliders(Engine::Current().world))
        if (collider->OverlapPoint(origin)) hit = {collider, origin};
    return hit;
}

}  // namespace engine
