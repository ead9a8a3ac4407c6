#pragma once
// The real program as a child process under the driver, headless, without adverts, its store in
// a scratch folder: each command is expected to answer ok, and a solver plays over the same pipe.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "support/DriverSolver.h"
#include "support/ScratchFolder.h"

class DrivenProgram {
public:
    // arguments come after "--headless --drive --ads off --data-dir <folder>/data"
    DrivenProgram(const ScratchFolder& folder, const std::vector<std::string>& arguments);
    nlohmann::json Ask(const nlohmann::json& command);  // the answer; a failure is a test failure

    GameProcess process;
    DriverSolver solver{[this](const nlohmann::json& command) { return Ask(command); }};
};
