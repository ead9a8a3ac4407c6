#pragma once
// A part of a scene object: data for the view (pictures, labels, colliders) or behaviour.
// Components live exactly as long as their object.

namespace engine {

class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject = nullptr;  // set when added; never null afterwards
    Transform& transform() const;      // the owner's transform
};

}  // namespace engine
