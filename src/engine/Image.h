#pragma once
// An interface picture or shape filling its object's rect, tinted by its colour.
#include <string>

#include "engine/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    static constexpr unsigned kKind = kImage;
    using KindOwner = Image;
    Image() { kinds |= kKind; raycastTarget = true; }
    std::string picture;          // art kit name ("coin"); empty draws the shape
    Shape shape = Shape::Rect;
    float cornerRadius = 0;       // canvas units, for RoundedRect
    bool preserveAspect = false;  // fits the picture inside the rect without stretching
    float fillAmount = 1;         // 0..1 of the rect drawn from the left (progress bars)
};

}  // namespace engine
