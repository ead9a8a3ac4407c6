#include "engine/RectTransform.h"

#include <cstring>

#include "engine/GameObject.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 value) { anchorMin = value; }
void RectTransform::SetAnchorMax(glm::vec2 value) { anchorMax = value; }
void RectTransform::SetAnchors(glm::vec2 both) {
    SetAnchorMin(both);
    SetAnchorMax(both);
}
void RectTransform::SetPivot(glm::vec2 value) { pivot = value; }
void RectTransform::SetSizeDelta(glm::vec2 value) { sizeDelta = value; }
void RectTransform::SetAnchoredPosition(glm::vec2 value) { anchoredPosition = value; }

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
