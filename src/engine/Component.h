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

    // Kinds the per-frame walks look for, so they skip other objects without a type test.
    enum Kind : unsigned { kPlain = 0, kLayout = 1, kCanvasGroup = 2, kLayoutGroup = 4, kViewport = 8 };
    unsigned Kinds() const { return kinds; }

protected:
    unsigned kinds = kPlain;
};

}  // namespace engine
