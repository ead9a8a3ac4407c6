/*
 * Activates the event log while the component awakes, using the settings held in its fields.
 */
#include "services/EventLogInit.h"

#include "engine/Engine.h"
#include "platform/EventLog.h"

namespace services {

void EventLogInit::Awake() {
    platform::EventLog& log = platform::EventLog::DefaultInstance();
    const std::filesystem::path& dataFolder = engine::Engine::Current().Config().dataDir;
    // Leaving here also skips BeginRun, so an active log does not start a second run.
    if (log.IsActive() || dataFolder.empty()) return;
    const auto folder = dataFolder / "analytics";
    log.Activate({.folder = folder, .rotateBytes = rotateBytes, .keptFiles = keptFiles},
                 platform::AnalyticsIdentity::BeginRun(folder));
}

}  // namespace services
