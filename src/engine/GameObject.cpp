/*
 * Passes creation, lookup, activation and destruction on to the current engine's world, and
 * answers questions that depend on an object's ancestors by walking up its parents. Most calls
 * here therefore need a current engine; ResolveObject checks for one first.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().world.Create(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().world.Find(name); }

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Current().world.MarkDestroy(*object);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) Engine::Current().world.DestroyNow(*object);
}

// The flag is set on the topmost ancestor, where IsPersistent reads it, so an object later moved
// under another root takes that root's answer. The object must not be null.
void GameObject::DontDestroyOnLoad(GameObject* object) {
    Transform* root = &object->transform;
    while (root->Parent()) root = root->Parent();
    root->gameObject->persistent = true;
}

void GameObject::SetActive(bool active) { Engine::Current().world.SetActive(*this, active); }

bool GameObject::IsPersistent() const {
    const Transform* root = &transform;
    while (root->Parent()) root = root->Parent();
    return root->gameObject->persistent;
}

bool GameObject::AwaitsFirstStep() const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        // The kind mask spares objects without behaviours the walk through their components.
        if (!t->gameObject->HasKind(Component::kBehaviour)) continue;
        for (const auto& component : t->gameObject->components) {
            const auto* b = ComponentCast<const Behaviour>(component.get());
            if (b && b->IsActiveAndEnabled() && !b->HasStarted()) return true;
        }
    }
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool lateUpdates) {
    Component* raw = component.get();
    raw->gameObject = this;
    // GetComponent gives up early when a kind's bit is missing here, so the bits are merged in
    // before the world hears of the component. They are read once, at attachment.
    kinds |= raw->Kinds();
    components.push_back(std::move(component));
    Engine::Current().world.OnComponentAdded(raw, lateUpdates);
}

void GameObject::OnParentChanged() { Engine::Current().world.OnParentChanged(*this); }

GameObject* ResolveObject(ObjectId id) {
    return Engine::HasCurrent() ? Engine::Current().world.Resolve(id) : nullptr;
}

// A null object is stored as a default ObjectId.
ObjectRef::ObjectRef(const GameObject* object) : id(object ? object->Id() : ObjectId{}) {}

}  // namespace engine
