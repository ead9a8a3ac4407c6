#pragma once
// A part of a scene object: data for the view (pictures, labels, colliders) or behaviour.
// Components live exactly as long as their object.
#include <cstddef>
#include <type_traits>

#include "engine/SmallBlocks.h"

namespace engine {

class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components come and go with scenes by the thousand: their memory is kept for the next.
    static void* operator new(std::size_t bytes) { return SmallBlocks::Take(bytes); }
    static void operator delete(void* block, std::size_t bytes) { SmallBlocks::Give(block, bytes); }

    GameObject* gameObject = nullptr;  // set when added; never null afterwards
    Transform& transform() const;      // the owner's transform

    // Kinds the per-frame walks and GetComponent look for, so they find components by a bit test
    // instead of a type test. An engine class with a kind of its own names it in kKind, itself in
    // KindOwner, and adds the bit in its constructor; classes derived from it keep the bit.
    enum Kind : unsigned {
        kPlain = 0,
        kLayout = 1u << 0,       // takes part in the interface layout (canvas, rect, layout group)
        kCanvasGroup = 1u << 1,
        kLayoutGroup = 1u << 2,  // arranges its children (a vertical layout)
        kViewport = 1u << 3,     // a scroll view
        kBehaviour = 1u << 4,
        kGraphic = 1u << 5,
        kImage = 1u << 6,
        kText = 1u << 7,
        kGradient = 1u << 8,
        kSprite = 1u << 9,
        kLine = 1u << 10,
        kCamera = 1u << 11,
        kButton = 1u << 12,
        kCanvas = 1u << 13,
        kCanvasScaler = 1u << 14,
        kRectTransform = 1u << 15,
        kParticles = 1u << 16,
        kCollider = 1u << 17,
    };
    unsigned Kinds() const { return kinds; }

protected:
    unsigned kinds = kPlain;
};

// Whether T has a kind bit of its own (not one inherited from a base with a kind).
template <class T>
concept KindedComponent = requires {
    typename T::KindOwner;
    requires std::is_same_v<typename T::KindOwner, T>;
};

// The component as a T, or null: a bit test for kinded classes, a dynamic_cast for the rest.
template <class T>
T* ComponentCast(Component* component) {
    using Plain = std::remove_const_t<T>;
    if constexpr (KindedComponent<Plain>) return (component->Kinds() & Plain::kKind) ? static_cast<T*>(component) : nullptr;
    else return dynamic_cast<T*>(component);
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
