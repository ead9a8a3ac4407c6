#pragma once
// Decoration: an endless turn tween started on the object's first frame.
#include "engine/Behaviour.h"

namespace economy {

class Rotate : public engine::Behaviour {
public:
    float zDegrees = 1;  // the turn of one loop
    float seconds = 1;   // the length of one loop
    void Start() override;
};

}  // namespace economy
