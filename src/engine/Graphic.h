#pragma once
// Base of every drawn component: its colour (with alpha) and draw order among siblings.
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color;
    int sortingOrder = 0;  // world-space pictures: higher draws later; interface elements follow the hierarchy
};

}  // namespace engine
