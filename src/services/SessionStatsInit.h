#pragma once
// The start object of the third analytics service: when created, it begins this run's session
// figures in the data folder's "analytics" folder, once per run (not at all for an engine
// without a data folder). The run's end is told at exit, beside the other services' shutdown.
#include "engine/Behaviour.h"

namespace services {

class SessionStatsInit : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace services
