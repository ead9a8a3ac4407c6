/*
 * Stacks an object's children downward from its top padding, then sizes the object to fit them.
 * Arrange skips what Placed rejects and carries a running distance from the top edge, which places
 * each child and finally yields the height.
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
        const float height = rect->SizeDelta().y;
        rect->SetAnchorMin({rect->AnchorMin().x, 1});
        rect->SetAnchorMax({rect->AnchorMax().x, 1});
        // Down is negative: with top 10, height 40 and pivot 0.5 the pivot lands at -30.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -top - height * (1 - rect->Pivot().y)});
        if (stretchWidth) {
            rect->SetAnchorMin({0, rect->AnchorMin().y});
            rect->SetAnchorMax({1, rect->AnchorMax().y});
            rect->SetSizeDelta({-(padding.left + padding.right), rect->SizeDelta().y});
            // Keeps the left edge at padding.left whatever the pivot: paddings 10 and 30 with
            // pivot 0.5 give -10.
            const float x = padding.left - (padding.left + padding.right) * rect->Pivot().x;
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        }
        top += height + spacing;
        any = true;
    }
    // Takes off the spacing added after the last child; without children only the paddings remain.
    const float height = (any ? top - spacing : top) + padding.bottom;
    // The height beyond the anchors' span makes the rect exactly as tall as its content.
    const float beyond = height - parentHeight * (self.AnchorMax().y - self.AnchorMin().y);
    self.SetSizeDelta({self.SizeDelta().x, beyond});
}

}  // namespace engine
