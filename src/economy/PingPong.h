#pragma once
// Decoration: each frame, the object's tilt is the ping-pong of the frame time times 100.
#include "engine/Behaviour.h"

namespace economy {

class PingPong : public engine::Behaviour {
public:
    float length = 20;  // the swing, in degrees
    void Update() override;
    static float Value(float t, float length);  // runs from 0 up to length and back down, repeating
};

}  // namespace economy
