#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

void RectTransform::Layout(glm::vec2 parentSize, glm::vec2 parentPivot) {
    const Inputs inputs{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, parentSize, parentPivot};
    size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    if (everApplied && inputs == applied) return;
    everApplied = true;
    applied = inputs;
    const glm::vec2 reference = -parentSize * parentPivot + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    transform().SetLocalPositionXY(reference + anchoredPosition);
}

}  // namespace engine
