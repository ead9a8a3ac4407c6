#pragma once
// A vertical colour gradient filling its rect (an interface rect, or a world-space object's
// RectTransform size in world units): a soft full-screen background behind a scene.
#include "engine/Graphic.h"

namespace engine {

class Gradient : public Graphic {
public:
    static constexpr unsigned kKind = kGradient;
    using KindOwner = Gradient;
    Gradient() { kinds |= kKind; }

    Color top;     // the rect's top edge; both ends are multiplied by the graphic's colour
    Color bottom;  // the rect's bottom edge
};

}  // namespace engine
