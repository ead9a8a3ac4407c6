#pragma once
// Lays the active children of its object (each with a RectTransform) out top to bottom, in child
// order, during the interface layout pass: a child added, removed, activated or resized is
// placed by the next pass. The object's own height follows the sum of its children's, so one
// child growing pushes the ones below it down. Its object needs a RectTransform.
//   Each child is anchored to the top edge and keeps its own height (sizeDelta.y); with
//   stretchWidth it also spans the width inside the padding, otherwise it keeps its x placement.
#include "engine/Component.h"

namespace engine {

class RectTransform;

class VerticalLayout : public Component {
public:
    static constexpr unsigned kKind = kLayoutGroup;
    using KindOwner = VerticalLayout;
    VerticalLayout() { kinds |= kKind | kLayout; }

    struct Padding {
        float top = 0, bottom = 0, left = 0, right = 0;  // canvas units inside the object's rect
    };
    float spacing = 0;         // canvas units between neighbouring children
    Padding padding;
    bool stretchWidth = true;  // children span the object's width inside the left and right padding

    // The layout pass's step, before the object's own rect is laid out: places the children and
    // sets the object's height to theirs with the spacing and padding.
    void Arrange(RectTransform& self, float parentHeight) const;
};

}  // namespace engine
