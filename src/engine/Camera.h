#pragma once
// An orthographic camera looking down the z axis at its object's x and y.
// Screen points are pixels from the top left, y down; world y points up.
#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr unsigned kKind = kCamera;
    using KindOwner = Camera;
    Camera() { kinds |= kKind; }

    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor = Color::Hex(0x000000);

    static Camera* Main();                            // the first camera of an active object, or null
    float Aspect() const;                             // screen width / height
    glm::vec2 ViewSize() const;                       // world width and height seen
    float PixelsPerUnit() const;
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen) const;  // z = 0
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;
    glm::mat4 WorldToScreen() const;                  // the same as a matrix, for drawing
};

}  // namespace engine
