#pragma once
// The start object of the second analytics service (the exporter): on its first frame it asks
// for the dependency check; when that completes with every dependency available it enables data
// collection (as far as the player consents), sets the user properties and logs the login event.
#include <future>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "platform/OtlpExporter.h"

namespace services {

class AnalyticsExporterInit : public engine::Behaviour {
public:
    static AnalyticsExporterInit* instance();  // the live start object, or null

    std::optional<platform::DependencyStatus> dependencyStatus;  // once the check has completed
    bool initialized = false;

    void Awake() override;
    void Start() override;   // starts the check
    void Update() override;  // the check's continuation, on the main loop
    void OnDestroy() override;
    void InitializeAnalytics();

private:
    std::shared_future<platform::DependencyStatus> check;
};

}  // namespace services
