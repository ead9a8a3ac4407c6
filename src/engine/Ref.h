#pragma once
// Safe references to objects and components that may outlive them (statics, lists kept
// across frames, listeners, tweens, routines). They read as empty once the object is destroyed.
#include "engine/ObjectId.h"

namespace engine {

class GameObject;

GameObject* ResolveObject(ObjectId id);  // the live object with this id, or null

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit, like a pointer

    GameObject* Get() const { return ResolveObject(id); }  // null once destroyed
    GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

private:
    ObjectId id;
};

// A component of a live object; components live exactly as long as their object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) : owner(component ? component->gameObject : nullptr), ptr(component) {}  // NOLINT

    T* Get() const { return owner.Get() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectRef Owner() const { return owner; }
    bool operator==(const Ref& other) const { return owner == other.owner && ptr == other.ptr; }

private:
    ObjectRef owner;
    T* ptr = nullptr;
};

}  // namespace engine
