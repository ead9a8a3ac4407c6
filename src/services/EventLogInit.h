#pragma once
// The start object of the first analytics service: when created, it activates the event log in
// the data folder's "analytics" folder with the settings the scene gives it, once per run (not
// at all for an engine without a data folder).
#include <cstdint>

#include "engine/Behaviour.h"

namespace services {

class EventLogInit : public engine::Behaviour {
public:
    std::uintmax_t rotateBytes = 1u << 20;  // the scene's settings
    int keptFiles = 3;

    void Awake() override;
};

}  // namespace services
