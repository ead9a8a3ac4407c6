#pragma once
// Plays levels through the automation driver as a script would: reads the hidden words and the
// wheel from "state", traces each word with pointer commands on the tiles' screen positions,
// and continues from the level-complete dialogue.
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/Engine.h"

class DriverSolver {
public:
    using Channel = std::function<nlohmann::json(const nlohmann::json& command)>;  // one answer a command
    explicit DriverSolver(app::Driver& driver);
    explicit DriverSolver(Channel channel) : channel(std::move(channel)) {}

    nlohmann::json Send(const nlohmann::json& command);  // the answer; records a failed one
    void SolveLevel();  // every hidden word traced, then the level-complete dialogue has shown
    void TraceWord(const std::string& word);  // one word over the wheel's tiles, press to release
    void Continue();    // past a rate request, continue, and the next play scene settled
    int failures = 0;   // answers that were not ok

private:
    void TraceWord(const std::string& word, const nlohmann::json& wheel);
    Channel channel;
};

// A headless game with its store in dataDir, opened at the play scene, with a driver and a solver.
class DriverSession {
public:
    explicit DriverSession(const std::filesystem::path& dataDir);
    engine::Engine engine;
    std::istringstream in;
    std::ostringstream out;
    app::Driver driver;
    DriverSolver solver{driver};
};
