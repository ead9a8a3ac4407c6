#pragma once
// A world-space picture or shape of a given size in world units, centred on its object.
#include <string>

#include <glm/glm.hpp>

#include "engine/Graphic.h"

namespace engine {

class SpriteRenderer : public Graphic {
public:
    static constexpr unsigned kKind = kSprite;
    using KindOwner = SpriteRenderer;
    SpriteRenderer() { kinds |= kKind; }

    std::string picture;      // art kit name; empty draws the shape
    Shape shape = Shape::Rect;
    glm::vec2 size{1.0f};     // world units before the object's scale
    float cornerRadius = 0;   // world units, for RoundedRect
};

}  // namespace engine
