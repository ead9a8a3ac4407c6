#pragma once
// Lays its active children out side by side, centred on its origin, each late step.
#include "engine/Behaviour.h"

namespace engine {

class HorizontalLayout : public Behaviour {
public:
    float spacing = 1;  // local units between neighbouring centres
    void LateUpdate() override;
};

}  // namespace engine
