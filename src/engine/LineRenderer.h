#pragma once
// A polyline through world points with a width, drawn with rounded bends when it has corner vertices.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Graphic.h"

namespace engine {

class LineRenderer : public Graphic {
public:
    static constexpr unsigned kKind = kLine;
    using KindOwner = LineRenderer;
    LineRenderer() { kinds |= kKind; }

    float width = 0.1f;          // world units
    int numCornerVertices = 0;   // 0 gives sharp bends; more rounds them
    int numCapVertices = 0;      // rounds the two ends

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);           // new points start at the origin
    void SetPosition(int index, glm::vec3 p);   // ignored outside 0..count-1
    glm::vec3 GetPosition(int index) const;
    const std::vector<glm::vec3>& Positions() const { return positions; }

private:
    std::vector<glm::vec3> positions;
};

}  // namespace engine
