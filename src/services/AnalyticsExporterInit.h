#pragma once
// The start object of the second analytics service (the exporter): on its first frame it asks
// for the dependency check; when that completes with every dependency available it enables data
// collection (as far as the player consents), sets the user properties and logs the login event.
// An answer that comes after the splash has moved on still starts the exporter (ServiceStart).
#include <future>
#include <optional>

#include "engine/Ref.h"
#include "platform/OtlpExporter.h"
#include "services/ServiceStart.h"

namespace services {

class AnalyticsExporterInit : public ServiceStart {
public:
    static AnalyticsExporterInit* instance();  // the live start object, or null

    std::optional<platform::DependencyStatus> dependencyStatus;  // once the check has completed
    bool initialized = false;

    void Awake() override;
    void Update() override;  // the check's continuation, on the main loop
    void OnDestroy() override;
    void InitializeAnalytics();

private:
    void Ask() override;  // starts the check

    std::shared_future<platform::DependencyStatus> check;
};

}  // namespace services
