#pragma once
// Triangles for SDL_RenderGeometry, in pixels. Filled shapes get a one-pixel feathered edge
// (alpha falling to zero across it), which anti-aliases them on any renderer, software included.
#include <vector>

#include <SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class ShapeMesh {
public:
    // Outlines in any units (mapped to pixels by the caller), counter-clockwise with y up.
    static std::vector<glm::vec2> RectOutline(glm::vec2 min, glm::vec2 max);
    static std::vector<glm::vec2> RoundedRectOutline(glm::vec2 min, glm::vec2 max, float radius, int cornerSegments);
    static std::vector<glm::vec2> EllipseOutline(glm::vec2 min, glm::vec2 max, int segments);
    static void ClipRight(std::vector<glm::vec2>& outline, float x);  // keeps the part left of x (convex outlines)
    static int SegmentsFor(float radiusPixels, int least, int most);  // enough for a smooth arc of that radius

    void Clear();
    bool Empty() const { return indices.empty(); }
    void AddConvex(const std::vector<glm::vec2>& outline, SDL_Color color);  // a filled convex polygon, either winding
    void AddDisc(glm::vec2 centre, float radius, SDL_Color color);
    void AddSegment(glm::vec2 from, glm::vec2 to, float width, SDL_Color color);  // sides feathered, ends cut square
    void AddPolyline(const std::vector<glm::vec2>& points, float width, bool roundJoins, bool roundCaps, SDL_Color color);
    // An unfeathered quad (corners in order round it) with a colour and texture coordinate per corner.
    void AddQuad(const glm::vec2 (&corners)[4], const SDL_Color (&colors)[4], const glm::vec2 (&uv)[4]);

    const std::vector<SDL_Vertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

private:
    int Vertex(glm::vec2 at, SDL_Color color, glm::vec2 uv = glm::vec2(0.0f));
    void Triangle(int a, int b, int c);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine
