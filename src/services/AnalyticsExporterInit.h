#pragma once
// The start object of the second analytics service (the exporter): on its first frame it asks
// for the dependency check; when that completes with every dependency available it enables data
// collection (as far as the player consents), sets the user properties and logs the login event.
// It outlives the scene it was made in, so an answer that comes after the splash has moved on
// still starts the exporter, in whatever scene is showing then.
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
    void Start() override;   // starts the check, and keeps this object across scene changes
    void Update() override;  // the check's continuation, on the main loop
    void OnDestroy() override;
    void InitializeAnalytics();

private:
    std::shared_future<platform::DependencyStatus> check;
};

}  // namespace services
