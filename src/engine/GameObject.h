#pragma once
// A scene object: a name, a transform, an active flag and its components.
// Objects are owned by the world; create them with Create and end them with Destroy.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectId.h"
#include "engine/SmallBlockAllocator.h"
#include "engine/Transform.h"

namespace engine {

class Behaviour;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() = default;
    // Objects come and go with scenes by the thousand: their memory is kept for the next.
    static void* operator new(std::size_t bytes) { return SmallBlocks::Take(bytes); }
    static void operator delete(void* block, std::size_t bytes) { SmallBlocks::Give(block, bytes); }
    using ComponentList =
        std::vector<std::unique_ptr<Component>, SmallBlockAllocator<std::unique_ptr<Component>>>;

    std::string name;
    Transform transform{this};

    static GameObject* Create(std::string name, Transform* parent = nullptr);  // active, at the parent's origin
    static GameObject* Find(std::string_view name);  // the first active object of that name, or null
    static void Destroy(GameObject* object);          // ends it (and its children) at the end of the frame
    static void DestroyImmediate(GameObject* object); // ends it (and its children) now
    static void DontDestroyOnLoad(GameObject* object);  // keeps its root across scene changes

    ObjectId Id() const { return id; }
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsPersistent() const;     // survives scene changes
    bool IsDestroying() const { return destroying; }  // marked for destruction this frame
    // It or an object above it has a live behaviour whose first-frame step has not run yet.
    bool AwaitsFirstStep() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            raw->ownOnDisable = OwnStep(&T::OnDisable);
            raw->ownOnDestroy = OwnStep(&T::OnDestroy);
        }
        Attach(std::move(component), OverridesLateUpdate<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (KindedComponent<std::remove_const_t<T>>)
            if (!HasKind(std::remove_const_t<T>::kKind)) return nullptr;
        for (const auto& c : components)
            if (auto* found = ComponentCast<T>(c.get())) return found;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform.Children())
            if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components)
            if (auto* found = ComponentCast<T>(c.get())) out.push_back(found);
        for (Transform* child : transform.Children())
            child->gameObject->GetComponentsInChildren(out, includeInactive);
    }
    const ComponentList& Components() const { return components; }
    bool HasKind(unsigned kind) const { return (kinds & kind) != 0; }  // some component has one of those kinds

private:
    friend class World;
    friend class Transform;
    GameObject(std::string objectName, ObjectId objectId) : name(std::move(objectName)), id(objectId) {}
    // Whether a behaviour's step is its class's own rather than Behaviour's empty one.
    template <class Step>
    static constexpr bool OwnStep(Step) {
        return !std::is_same_v<Step, void (Behaviour::*)()>;
    }
    // Whether T has a late step of its own, so the late walk visits only the behaviours that do.
    template <class T>
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::LateUpdate; }) return OwnStep(&T::LateUpdate);
        else return false;
    }
    void Attach(std::unique_ptr<Component> component, bool lateUpdates);
    void OnParentChanged();

    ObjectId id;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool persistent = false;
    bool destroying = false;
    unsigned kinds = Component::kPlain;
    static constexpr std::size_t kNotRoot = static_cast<std::size_t>(-1);
    std::size_t rootIndex = kNotRoot;  // its place in the world's roots, while it is one
    ComponentList components;
};

}  // namespace engine
