/*
 * Plays the game by sending JSON commands through a channel, which leads either to an in-process
 * driver or to a function such as DrivenProgram::Ask. Send counts refused commands in failures and
 * carries on, so a test has to check that count itself. SolveLevel needs a play scene, and
 * Continue needs the level-complete dialogue that SolveLevel waits for.
 */
#include "support/DriverSolver.h"

#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "scenes/SceneList.h"
#include "util/Letters.h"

using nlohmann::json;

// The lambda holds the driver by reference, so the driver must outlive the solver; DriverSession
// declares its driver first for this reason.
DriverSolver::DriverSolver(app::Driver& driver)
    : channel([&driver](const json& command) { return driver.Answer(command.dump()); }) {}

json DriverSolver::Send(const json& command) {
    json answer = channel(command);
    if (!answer.value("ok", false)) ++failures;
    return answer;
}

void DriverSolver::TraceWord(const std::string& word, const json& wheel) {
    const MyFunctions::Letters letters = MyFunctions::ToLetters(word);
    // Each tile serves once per word: for "ABA" on a wheel of A, B, A, the second A skips tile 0
    // and gets tile 2.
    std::vector<bool> taken(wheel.size(), false);
    auto tileFor = [&](char32_t letter) {
        for (std::size_t i = 0; i < wheel.size(); ++i)
            if (!taken[i] && wheel[i]["letter"] == MyFunctions::ToUtf8(letter)) {
                taken[i] = true;
                return wheel[i]["screen"];
            }
        // A letter with no free tile counts as a failure, and the trace goes on through (0, 0) so
        // that the pointer is still released.
        ++failures;
        return json::array({0, 0});
    };
    json at = tileFor(letters.at(0));
    Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", at[0]}, {"y", at[1]}, {"space", "screen"}});
    Send({{"cmd", "step"}, {"frames", 1}});
    for (std::size_t i = 1; i < letters.size(); ++i) {
        at = tileFor(letters[i]);
        Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", at[0]}, {"y", at[1]}, {"space", "screen"}});
        Send({{"cmd", "step"}, {"frames", 1}});
    }
    Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", at[0]}, {"y", at[1]}, {"space", "screen"}});
    Send({{"cmd", "step"}, {"frames", 1}});
}

void DriverSolver::TraceWord(const std::string& word) {
    TraceWord(word, Send({{"cmd", "state"}})["wheel"]);
}

void DriverSolver::SolveLevel() {
    const json state = Send({{"cmd", "state"}});
    const json wheel = state["wheel"];
    // All words use the wheel read before the first one, so the tiles must keep their places until
    // the last.
    for (const auto& word : state["GameController"]["myAnswersList"]) TraceWord(word.get<std::string>(), wheel);
    Send({{"cmd", "wait"}, {"seconds", 2.2}});  // the last reveal, then the dialogue a second later
}

void DriverSolver::Continue() {
    // Finds the first object whose path contains the given text, asking for the scene afresh each
    // time; null means none matched.
    auto shown = [this](const std::string& path) {
        const json scene = Send({{"cmd", "scene"}});
        for (const auto& object : scene["objects"])
            if (object.value("path", "").find(path) != std::string::npos) return object;
        return json();
    };
    if (const json moment = shown("ChapterMoment/Moment"); !moment.is_null()) {  // a tap hurries it
        const json at = moment["screen"];
        Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", at[0]}, {"y", at[1]}, {"space", "screen"}});
        Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", at[0]}, {"y", at[1]}, {"space", "screen"}});
        Send({{"cmd", "wait"}, {"seconds", 0.5}});
    }
    if (!shown("RateDialogue/Card/LaterButton").is_null()) Send({{"cmd", "press"}, {"target", "RateNoBttn"}});
    Send({{"cmd", "press"}, {"target", "CompleteDialogueContinueBttn"}});
    Send({{"cmd", "wait"}, {"seconds", 2.3}});  // the fade, the load, and the wheel settling
}

DriverSession::DriverSession(const std::filesystem::path& dataDir)
    : engine(std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)), {.dataDir = dataDir}),
      driver(engine, in, out) {
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadScene("GamePlay");
    solver.Send({{"cmd", "step"}, {"frames", 62}});  // the swap, then the wheel settling
}
