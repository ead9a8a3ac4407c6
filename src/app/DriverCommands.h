#pragma once
// The driver's generic commands, the ones every run has (subsystems add theirs later):
//   step wait pointer wheel key press scene state level prefs setpref log sounds links events clock app
//   device screenshot labels quit
#include <nlohmann/json.hpp>

#include "engine/PrefsStore.h"

namespace app {

class Driver;

class DriverCommands {
public:
    DriverCommands() = delete;

    static void AddTo(Driver& driver);  // registers every generic command on driver
    static nlohmann::json StoredJson(const engine::PrefsStore::Value& value);  // as the prefs answer shows it
};

}  // namespace app
