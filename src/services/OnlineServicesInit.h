#pragma once
// The start object of the online-services layer: on its first frame it initialises the layer
// with its environment name; an error is caught and its message logged.
#include <future>
#include <string>

#include "engine/Behaviour.h"

namespace services {

class OnlineServicesInit : public engine::Behaviour {
public:
    std::string environment = "production";

    void Start() override;
    void Update() override;  // learns how the initialisation ended

private:
    std::future<void> initialising;
};

}  // namespace services
