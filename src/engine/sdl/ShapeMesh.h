#pragma once
// Triangles for SDL_RenderGeometry, in pixels: lines (segments, round joins and caps), convex
// polygons and quads. Filled shapes get a one-pixel feathered edge (alpha falling to zero across
// it), which anti-aliases them on any renderer, software included.
#include <array>
#include <vector>

#include <SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class ShapeMesh {
public:
    static std::vector<glm::vec2> CircleOutline(glm::vec2 centre, float radius, int segments);  // evenly spaced points
    static int SegmentsFor(float radiusPixels, int least, int most);  // enough for a smooth arc of that radius

    void Clear();
    bool Empty() const { return indices.empty(); }
    void AddConvex(const std::vector<glm::vec2>& outline, SDL_Color color);  // a filled convex polygon, either winding
    void AddDisc(glm::vec2 centre, float radius, SDL_Color color);
    void AddSegment(glm::vec2 from, glm::vec2 to, float width, SDL_Color color);  // sides feathered, ends cut square
    void AddPolyline(const std::vector<glm::vec2>& points, float width, bool roundJoins, bool roundCaps, SDL_Color color);
    // An unfeathered quad (corners in order round it) with a colour and texture coordinate per corner.
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<SDL_Color, 4>& colors,
                 const std::array<glm::vec2, 4>& uv);

    const std::vector<SDL_Vertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

private:
    int Vertex(glm::vec2 at, SDL_Color color, glm::vec2 uv = glm::vec2(0.0f));
    void Triangle(int a, int b, int c);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine
