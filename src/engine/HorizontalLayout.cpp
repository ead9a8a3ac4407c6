/*
 * Spaces the direct children evenly along local x, rewriting their local positions on each
 * LateUpdate.
 */
#include "engine/HorizontalLayout.h"

#include <vector>

#include "engine/GameObject.h"

namespace engine {

void HorizontalLayout::LateUpdate() {
    std::vector<Transform*> placed;
    for (Transform* child : transform().Children())
        if (child->gameObject->ActiveSelf() && !child->gameObject->IsDestroying()) placed.push_back(child);
    // Three children at spacing 2 start at -2 and land on -2, 0 and 2.
    const float start = -spacing * (static_cast<float>(placed.size()) - 1) / 2;
    for (std::size_t i = 0; i < placed.size(); ++i)
        placed[i]->SetLocalPositionXY({start + spacing * static_cast<float>(i), 0});
}

}  // namespace engine
