/*
 * Stacks children from the top edge with a running offset, then fits the parent rect to the total.
 * Children that are inactive, being destroyed or without the layout kind take no space.
 */
#include "engine/VerticalLayout.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

RectTransform* Placed(const Transform* child) {
    const GameObject& object = *child->gameObject;
    if (!object.ActiveSelf() || object.IsDestroying() || !object.HasKind(Component::kLayout)) return nullptr;
    return object.GetComponent<RectTransform>();
}

}  // namespace

void VerticalLayout::Arrange(RectTransform& self, float parentHeight) const {
    float top = padding.top;
    bool any = false;
    for (const Transform* child : transform().Children()) {
        RectTransform* rect = Placed(child);
        if (!rect) continue;
        const float height = rect->sizeDelta.y;
        rect->anchorMin.y = 1;
        rect->anchorMax.y = 1;
        // Distance from the top edge down to the child's pivot: with top 10, height 40 and pivot
        // 0.5, y is -30, and with spacing 5 the next child starts at 55.
        rect->anchoredPosition.y = -top - height * (1 - rect->pivot.y);
        if (stretchWidth) {
            rect->anchorMin.x = 0;
            rect->anchorMax.x = 1;
            rect->sizeDelta.x = -(padding.left + padding.right);
            rect->anchoredPosition.x = padding.left - (padding.left + padding.right) * rect->pivot.x;
        }
        top += height + spacing;
        any = true;
    }
    // The loop adds spacing after each child, so the last one is taken back; without children
    // there is none to remove.
    const float height = (any ? top - spacing : top) + padding.bottom;
    // The height beyond the anchors' span makes the rect exactly as tall as its content.
    self.sizeDelta.y = height - parentHeight * (self.anchorMax.y - self.anchorMin.y);
}

}  // namespace engine
