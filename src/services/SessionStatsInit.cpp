/*
 * Begins the session statistics only for a non-empty data folder, since joining to an empty one
 * would give the relative path "analytics".
 */
#include "services/SessionStatsInit.h"

#include "engine/Engine.h"
#include "platform/SessionStats.h"

namespace services {

void SessionStatsInit::Awake() {
    const std::filesystem::path& dataFolder = engine::Engine::Current().Config().dataDir;
    if (!dataFolder.empty()) platform::SessionStats::DefaultInstance().Begin(dataFolder / "analytics");
}

}  // namespace services
