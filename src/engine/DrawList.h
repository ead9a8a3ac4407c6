#pragma once
// The frame's drawable components in draw order, each with the matrix that takes its local
// units to screen pixels. Built after the interface layout; shared by the renderers, the
// pointer's hit test and the automation driver.
//   World-space graphics first (by sorting order, then hierarchy order), then each screen-space
//   canvas by its sorting order, its elements in hierarchy order (later ones on top).
//   A scroll view clips everything below it to its rect, and leaves out the entries of its
//   content that the layout found outside it. Objects destroyed during the frame are left out.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Graphic;
class World;

struct DrawItem {
    const Graphic* graphic;
    glm::mat4 toScreen;      // local units to pixels (world lines: world to pixels)
    glm::vec2 rectMin;       // local rect of the picture, shape or text box
    glm::vec2 rectMax;
    float alpha;             // product of the canvas groups above it
    float pixelsPerUnit;     // how many pixels one local unit takes (font sizes, corner radii, widths)
    bool interface;          // under a screen-space canvas
    bool interactable;       // no canvas group above it refuses interaction
    bool blocksPointer;      // no canvas group above it lets the pointer through
    bool clipped = false;    // inside a scroll view: only what lies in the clip rect shows and takes the pointer
    glm::vec2 clipMin{0.0f}; // the clip rect in pixels (x right, y down), when clipped
    glm::vec2 clipMax{0.0f};

    bool Contains(glm::vec2 screen) const;  // whether the pixel lies inside its (possibly rotated) rect and clip
    float Opacity() const;  // its colour's alpha times its canvas groups'
    bool Shows() const;     // whether any of it can show: an opacity that rounds to zero draws nothing
};

class DrawList {
public:
    static void Layout(World& world);  // places screen-space canvases over the camera and lays out rects
    static std::vector<DrawItem> Build(World& world, const Camera* camera);  // after Layout
};

}  // namespace engine
