#pragma once
// Base of every drawn component: its colour (with alpha), how it is shaped, and its draw order.
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

enum class Shape { Rect, RoundedRect, Circle };  // drawn when a component has no picture

class Graphic : public Component {
public:
    static constexpr unsigned kKind = kGraphic;
    using KindOwner = Graphic;
    Graphic() { kinds |= kKind; }

    Color color;
    int sortingOrder = 0;        // world-space pictures: higher draws later; interface follows the hierarchy
    bool raycastTarget = false;  // interface only: takes the pointer (and hides what lies below from it)
    // Behind everything and seldom changed (the background, the scenery): the renderer may keep
    // the run of such layers that starts the frame as one picture, drawn again only when they change.
    bool staticLayer = false;
};

}  // namespace engine
