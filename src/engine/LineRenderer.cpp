/*
 * Keeps the line's points in a vector with checked access: a negative count empties it, and
 * reading a bad index gives the origin.
 */
#include "engine/LineRenderer.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions.resize(count < 0 ? 0 : count, glm::vec3(0.0f)); }

void LineRenderer::SetPosition(int index, glm::vec3 p) {
    if (index >= 0 && index < PositionCount()) positions[index] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[index] : glm::vec3(0.0f);
}

}  // namespace engine
