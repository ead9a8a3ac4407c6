#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
void Search(const GameObject& object, glm::vec2 point, RaycastHit2D& hit) {
    if (!object.ActiveInHierarchy()) return;
    if (object.HasKind(Component::kCollider))
        for (const auto& component : object.Components())
            if (auto* collider = ComponentCast<Collider2D>(component.get()); collider && collider->OverlapPoint(point))
                hit = {collider, point};
    for (const Transform* child : object.transform.Children()) Search(*child->gameObject, point, hit);
}
}  // namespace

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 /*direction*/) {
    RaycastHit2D hit;
    for (const GameObject* root : Engine::Current().world.Roots()) Search(*root, origin, hit);
    return hit;
}

}  // namespace engine
