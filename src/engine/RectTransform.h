#pragma once
// Interface layout: where an element sits in its parent's rect, by anchors, pivot and size.
// Sizes and positions are canvas units. The layout pass writes the object's local position
// only when these values or the parent's rect change, so tweens may move laid-out objects.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class LayoutPass;

class RectTransform : public Component {
public:
    static constexpr unsigned kKind = kRectTransform;
    using KindOwner = RectTransform;
    RectTransform() { kinds |= kKind | kLayout; }

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 SizeDelta() const { return sizeDelta; }                // size beyond the anchors' span
    // The pivot's offset from the anchors' reference point.
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    // A setter that changes a value marks the rect for the layout pass, which lays out only
    // marked rects (and those whose parent's rect changed).
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 both);  // min and max at one point
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);

    glm::vec2 Size() const { return size; }  // laid-out size
    glm::vec2 RectMin() const { return -size * pivot; }  // local rect corners
    glm::vec2 RectMax() const { return size * (glm::vec2(1.0f) - pivot); }
    // The layout pass's step for this element; false when its inputs were those of the last step
    // (its size and place stand).
    bool Layout(glm::vec2 parentSize, glm::vec2 parentPivot);

private:
    friend class LayoutPass;
    void Set(glm::vec2& field, glm::vec2 value);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f};
    struct Inputs {  // plain floats, no padding: compared as bytes
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, parentSize, parentPivot;
    };
    static_assert(sizeof(Inputs) == 14 * sizeof(float));
    Inputs applied{};
    bool everApplied = false;
    // Its step in the layout pass's plan, and the plan that step belongs to.
    struct PlanPlace {
        LayoutPass* pass = nullptr;
        std::uint32_t step = 0;
        std::uint64_t plan = 0;
    };
    PlanPlace planPlace;
};

}  // namespace engine
