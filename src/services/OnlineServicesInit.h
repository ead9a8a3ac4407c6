#pragma once
// The start object of the online-services layer: on its first frame it initialises the layer
// with its environment name; an error is caught and its message logged, also when it comes
// after the splash has moved on (ServiceStart).
#include <future>
#include <string>

#include "services/ServiceStart.h"

namespace services {

class OnlineServicesInit : public ServiceStart {
public:
    std::string environment = "production";

    void Update() override;  // learns how the initialisation ended

private:
    void Ask() override;  // starts the initialisation

    std::future<void> initialising;
};

}  // namespace services
