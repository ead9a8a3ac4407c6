/*
 * Builds indexed triangles for convex outlines, discs, strokes and quads, smoothing edges by
 * fading vertex alpha rather than by multisampling. The Add methods append to the same vertex and
 * index lists, so shapes can pile up in one mesh until Clear. Polylines are put together from
 * segments, discs and bevel wedges, and the discs and wedges go through AddConvex. Coordinates and
 * widths are in pixels, because the fade has a fixed pixel width.
 */
#include "engine/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Half of it lies inside the outline and half outside, so the true edge falls at half alpha.
constexpr float kFeather = 1.0f;  // pixels across which an edge fades out

// Keeps red, green and blue, so that only alpha changes across the fade and the fringe does not
// darken.
SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

glm::vec2 Perpendicular(glm::vec2 v) { return {-v.y, v.x}; }

}  // namespace

// The first point is not repeated at the end; AddConvex closes the ring itself. A negative count
// would become a huge reserve.
std::vector<glm::vec2> ShapeMesh::CircleOutline(glm::vec2 centre, float radius, int segments) {
    std::vector<glm::vec2> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

int ShapeMesh::SegmentsFor(float radiusPixels, int least, int most) {
    // A chord's sagitta stays near a quarter pixel: segments ~ pi / sqrt(0.5 / r).
    const float wanted = std::numbers::pi_v<float> * std::sqrt(std::max(radiusPixels, 0.0f) * 2);
    return std::clamp(static_cast<int>(std::ceil(wanted)), least, most);
}

// Both lists go together, since indices are absolute positions in vertices.
void ShapeMesh::Clear() {
    vertices.clear();
    indices.clear();
}

int ShapeMesh::Vertex(glm::vec2 at, SDL_Color color, glm::vec2 uv) {
    vertices.push_back({{at.x, at.y}, color, {uv.x, uv.y}});
    return static_cast<int>(vertices.size()) - 1;
}

void ShapeMesh::Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

void ShapeMesh::AddConvex(const std::vector<glm::vec2>& outline, SDL_Color color) {
    // Coinciding corners would make empty triangles, which the software rasteriser draws as
    // stray lines.
    std::vector<glm::vec2> pixels;
    pixels.reserve(outline.size());
    for (glm::vec2 p : outline)
        if (pixels.empty() || glm::distance(p, pixels.back()) > 1e-3f) pixels.push_back(p);
    while (pixels.size() > 1 && glm::distance(pixels.front(), pixels.back()) <= 1e-3f) pixels.pop_back();
    const std::size_t n = pixels.size();
    // An outline that collapsed to a point or a line adds nothing.
    if (n < 3) return;
    // The corners' average lies inside a convex outline, so it can serve both as the fan's hub and
    // to tell outward from inward.
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : pixels) centre += p;
    centre /= static_cast<float>(n);

    // Outward edge normals, whatever the winding.
    std::vector<glm::vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 edge = pixels[(i + 1) % n] - pixels[i];
        const float length = glm::length(edge);
        glm::vec2 normal = length > 1e-6f ? Perpendicular(edge) / length : glm::vec2(0.0f);
        if (glm::dot(normal, pixels[i] - centre) < 0) normal = -normal;
        normals[i] = normal;
    }
    // After the hub, corner i owns two vertices: the inner at first + 2i and the outer right after
    // it.
    const int middle = Vertex(centre, color);
    const int first = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The corner moves along the bisector far enough for both edges to move by half a feather.
        const glm::vec2 sum = normals[(i + n - 1) % n] + normals[i];
        const float sumLength = glm::length(sum);
        glm::vec2 offset(0.0f);
        if (sumLength > 1e-6f) {
            const glm::vec2 bisector = sum / sumLength;
            // At a square's corner the cosine is 0.707, so the corner moves 0.707 pixels and each
            // edge 0.5. The floor of 0.25 keeps a sharp corner from moving more than 2 pixels.
            const float cosine = std::max(glm::dot(bisector, normals[i]), 0.25f);
            offset = bisector * (0.5f * kFeather / cosine);
        }
        Vertex(pixels[i] - offset, color);
        Vertex(pixels[i] + offset, Transparent(color));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int inner = first + 2 * static_cast<int>(i);
        const int nextInner = first + 2 * static_cast<int>((i + 1) % n);
        // One solid fan triangle, then two for the fading band outside it; the modulo joins the
        // last corner to the first.
        Triangle(middle, inner, nextInner);
        Triangle(inner, inner + 1, nextInner + 1);
        Triangle(inner, nextInner + 1, nextInner);
    }
}

// Small discs still get 12 sides. A zero radius merges into a single point and draws nothing.
void ShapeMesh::AddDisc(glm::vec2 centre, float radius, SDL_Color color) {
    AddConvex(CircleOutline(centre, radius, SegmentsFor(radius, 12, 160)), color);
}

// Only the long sides fade; the ends are cut square at from and to, leaving caps and joins to the
// caller.
void ShapeMesh::AddSegment(glm::vec2 from, glm::vec2 to, float width, SDL_Color color) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-4f) return;
    const glm::vec2 side = Perpendicular(along / length);
    // Width 4 is solid out to 1.5 and clear at 2.5. Below one pixel the core would turn negative
    // and cross over, so it stops at the middle line.
    const float core = std::max(0.5f * width - 0.5f * kFeather, 0.0f);
    const float edge = 0.5f * width + 0.5f * kFeather;
    const SDL_Color clear = Transparent(color);
    // Across the segment: clear edge, core, core, clear edge; at both ends.
    const float offsets[4] = {-edge, -core, core, edge};
    int rows[2][4];
    for (int end = 0; end < 2; ++end) {
        const glm::vec2 at = end == 0 ? from : to;
        for (int k = 0; k < 4; ++k) rows[end][k] = Vertex(at + side * offsets[k], (k == 0 || k == 3) ? clear : color);
    }
    for (int k = 0; k < 3; ++k) {
        Triangle(rows[0][k], rows[0][k + 1], rows[1][k + 1]);
        Triangle(rows[0][k], rows[1][k + 1], rows[1][k]);
    }
}

void ShapeMesh::AddPolyline(const std::vector<glm::vec2>& points, float width, bool roundJoins, bool roundCaps,
                            SDL_Color color) {
    if (points.empty()) return;
    const float half = 0.5f * width;
    // A single point makes no segment, so it shows only as a dot when roundCaps is set.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) AddSegment(points[i], points[i + 1], width, color);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        if (roundJoins) {
            AddDisc(points[i], half, color);
            continue;
        }
        // A bevel closes the outer wedge between two segments.
        const glm::vec2 in = points[i] - points[i - 1];
        const glm::vec2 out = points[i + 1] - points[i];
        // A repeated point has no direction, and normalising it would give NaN.
        if (glm::length(in) < 1e-4f || glm::length(out) < 1e-4f) continue;
        const glm::vec2 a = Perpendicular(glm::normalize(in)) * half;
        const glm::vec2 b = Perpendicular(glm::normalize(out)) * half;
        const float turn = in.x * out.y - in.y * out.x;
        // The wedge belongs on the side away from the turn: going (1, 0) then (0, 1), turn is 1,
        // and the wedge's corners lie at (0, -half) and (half, 0) from the joint. On a straight
        // run both coincide and AddConvex drops the wedge.
        const float sign = turn > 0 ? -1.0f : 1.0f;
        AddConvex({points[i], points[i] + sign * a, points[i] + sign * b}, color);
    }
    if (roundCaps) {
        AddDisc(points.front(), half, color);
        if (points.size() > 1) AddDisc(points.back(), half, color);
    }
}

// Corners must go round the quad in order, as it is split along the diagonal from 0 to 2. Its
// edges get no fade.
void ShapeMesh::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<SDL_Color, 4>& colors,
                        const std::array<glm::vec2, 4>& uv) {
    int v[4];
    for (int k = 0; k < 4; ++k) v[k] = Vertex(corners[k], colors[k], uv[k]);
    Triangle(v[0], v[1], v[2]);
    Triangle(v[0], v[2], v[3]);
}

}  // namespace engine
