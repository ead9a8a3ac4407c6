#include "engine/RectTransform.h"

#include <cstring>

#include "engine/GameObject.h"
#include "engine/LayoutPass.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 value) { Set(anchorMin, value); }
void RectTransform::SetAnchorMax(glm::vec2 value) { Set(anchorMax, value); }
void RectTransform::SetAnchors(glm::vec2 both) {
    SetAnchorMin(both);
    SetAnchorMax(both);
}
void RectTransform::SetPivot(glm::vec2 value) { Set(pivot, value); }
void RectTransform::SetSizeDelta(glm::vec2 value) { Set(sizeDelta, value); }
void RectTransform::SetAnchoredPosition(glm::vec2 value) { Set(anchoredPosition, value); }

// Compared as bits, as Layout compares: a write of the same bits has nothing to lay out.
void RectTransform::Set(glm::vec2& field, glm::vec2 value) {
    if (std::memcmp(&field, &value, sizeof value) == 0) return;
    field = value;
    if (planPlace.pass) planPlace.pass->Mark(planPlace.step, planPlace.plan);
}

bool RectTransform::Layout(glm::vec2 parentSize, glm::vec2 parentPivot) {
    const Inputs inputs{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, parentSize, parentPivot};
    // Compared bit for bit: equal bits lay out alike, and unequal bits of equal values (0 and -0)
    // only lay out again. A settled rect writes nothing.
    if (everApplied && std::memcmp(&inputs, &applied, sizeof inputs) == 0) return false;
    everApplied = true;
    applied = inputs;
    size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec2 reference = -parentSize * parentPivot + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    transform().SetLocalPositionXY(reference + anchoredPosition);
    return true;
}

}  // namespace engine
