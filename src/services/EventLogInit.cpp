#include "services/EventLogInit.h"

#include "engine/Application.h"
#include "platform/EventLog.h"

namespace services {

void EventLogInit::Awake() {
    platform::EventLog& log = platform::EventLog::DefaultInstance();
    if (log.IsActive()) return;
    const auto folder = engine::Application::PersistentDataPath() / "analytics";
    log.Activate({.folder = folder, .rotateBytes = rotateBytes, .keptFiles = keptFiles},
                 platform::AnalyticsIdentity::BeginRun(folder));
}

}  // namespace services
