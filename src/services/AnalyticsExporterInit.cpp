/*
 * Starts the exporter across frames: Ask stores a future, Update polls it without blocking, and
 * InitializeAnalytics runs when the result is Available. Another result is logged and leaves
 * initialized false.
 */
#include "services/AnalyticsExporterInit.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "platform/EventLog.h"
#include "shared/PrefsKeys.h"

namespace services {

namespace {
engine::Ref<AnalyticsExporterInit> published;
}

AnalyticsExporterInit* AnalyticsExporterInit::instance() { return published.Get(); }

void AnalyticsExporterInit::Awake() { published = this; }

void AnalyticsExporterInit::OnDestroy() {
    // Clears only its own entry: if a newer object has published itself since, destroying this one
    // leaves the newer one in place.
    if (published.Get() == this) published = {};
}

void AnalyticsExporterInit::Ask() { check = platform::OtlpExporter::DefaultInstance().CheckAndFixDependenciesAsync(); }

void AnalyticsExporterInit::Update() {
    if (!Answered(check)) return;
    dependencyStatus = check.get();
    // With an empty future Answered stays false, so the result is handled once.
    check = {};
    if (*dependencyStatus == platform::DependencyStatus::Available)
        InitializeAnalytics();
    else
        engine::Debug::Log(std::string("Could not resolve all analytics dependencies: ") +
                           platform::DependencyStatusName(*dependencyStatus));
}

void AnalyticsExporterInit::InitializeAnalytics() {
    platform::OtlpExporter& exporter = platform::OtlpExporter::DefaultInstance();
    engine::Debug::Log("Enabling data collection.");
    // A missing key reads as 0, so a player who has not answered counts as not consenting. Consent
    // is set before collection is enabled and before the login event is logged.
    exporter.SetConsent(engine::PlayerPrefs::GetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 0) == 1);
    exporter.SetAnalyticsCollectionEnabled(true);
    engine::Debug::Log("Set user properties.");
    exporter.SetUserProperty("sign_up_method", "Google");
    exporter.SetResource("user.id", platform::EventLog::DefaultInstance().Identity().installId);
    initialized = true;
    exporter.LogEvent("login");
}

}  // namespace services
