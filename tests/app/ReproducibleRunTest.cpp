// A seeded headless run repeats exactly: the same script played twice leaves the same whole state
// (controllers, store, every active object's place and text) after every frame, shuffles included.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/headless/HeadlessBackend.h"
#include "play/GameController.h"
#include "scenes/SceneList.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shell/PersistantAudioSource.h"
#include "util/Letters.h"

namespace {

using nlohmann::json;

// One scripted session on a fresh engine; Frame() steps one frame and records the state's hash.
class ScriptedRun {
public:
    // The driver takes references to the engine and both streams, so it is declared after them and
    // destroyed before them. The clock is set before the scene loads, so that both runs start
    // their scene at the same local time.
    explicit ScriptedRun(std::uint32_t seed)
        : engine(std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)),
                 {.seed = seed, .seeded = true}),
          driver(engine, in, out) {
        scenes::RegisterScenes(engine.scenes);
        Send({{"cmd", "clock"}, {"set", "2026-06-06T10:00:00"}});
        engine.scenes.LoadScene("MenuScene");
    }
    // The clock set by the script is shared by the whole process; without this, later tests would
    // go on reading the scripted time.
    ~ScriptedRun() { engine::LocalClock::UseSystem(); }

    // A refused command is recorded as a failure, but the answer is still returned and the script
    // goes on.
    json Send(const json& command) {
        json answer = driver.Answer(command.dump());
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        return answer;
    }

    // Steps first and reads afterwards, so each hash describes the state the frame left. The JSON
    // objects keep their keys sorted, so equal states give equal text. std::hash need only agree
    // within one execution, which is enough as both runs share a process.
    void Frame() {
        Send({{"cmd", "step"}, {"frames", 1}});
        const json whole{{"frame", engine.time.frameCount},
                         {"state", Send({{"cmd", "state"}})},
                         {"prefs", Send({{"cmd", "prefs"}})},
                         {"scene", Send({{"cmd", "scene"}})}};
        hashes.push_back(std::hash<std::string>{}(whole.dump()));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // A click on the button bound to operation, a frame for the press and one for the release.
    void Tap(const std::string& operation) {
        // The place is looked up once, so the release lands where the press did even if the button
        // moves in between.
        const json at = ButtonScreen(operation);
        Pointer("down", at);
        Frame();
        Pointer("up", at);
        Frame();
    }

    void TraceAnswers() {
        const json state = Send({{"cmd", "state"}});
        for (const auto& word : state["GameController"]["myAnswersList"]) Trace(word.get<std::string>());
    }

    std::vector<std::size_t> hashes;

private:
    // Returns the first object whose button has the operation. If there is none, the test fails
    // but the script goes on with a click at 0, 0.
    json ButtonScreen(const std::string& operation) {
        const json scene = Send({{"cmd", "scene"}});
        for (const auto& object : scene["objects"])
            if (object.contains("button") && object["button"]["operation"] == operation)
                return object["screen"];
        ADD_FAILURE() << "no button for " << operation << " in " << scene.dump().substr(0, 300);
        return json::array({0, 0});
    }

    void Pointer(const char* phase, const json& at) {
        Send({{"cmd", "pointer"}, {"phase", phase}, {"x", at[0]}, {"y", at[1]}, {"space", "screen"}});
    }

    // Drags over the wheel one letter per frame, plus a frame for the release, so a three-letter
    // word takes four frames. Each wheel cell is used once: for a word with two equal letters, the
    // second one goes to the next free cell with that letter. A letter not on the wheel leaves the
    // pointer where it was.
    void Trace(const std::string& word) {
        const json wheel = Send({{"cmd", "state"}})["wheel"];
        std::vector<bool> taken(wheel.size(), false);
        const char* phase = "down";
        json at = json::array({0, 0});
        for (char32_t letter : MyFunctions::ToLetters(word)) {
            for (std::size_t i = 0; i < wheel.size(); ++i)
                if (!taken[i] && wheel[i]["letter"] == MyFunctions::ToUtf8(letter)) {
                    taken[i] = true;
                    at = wheel[i]["screen"];
                    break;
                }
            Pointer(phase, at);
            Frame();
            phase = "move";
        }
        Pointer("up", at);
        Frame();
    }

    engine::Engine engine;
    std::istringstream in;
    std::ostringstream out;
    app::Driver driver;
};

// From the menu into a level: shuffles, a hint, every word, the dialogue, on into the next level
// and its shuffles; or only into the level and its first shuffle.
std::vector<std::size_t> PlayScript(std::uint32_t seed, bool whole = true) {
    // Static state left by an earlier run would make the second run start differently from the
    // first. The reported events are taken only to drop them.
    shared::AppController::ResetToProgramStart();
    play::GameController::ResetStaticsToProgramStart();
    shell::PersistantAudioSource::musicChanged = false;
    shared::AnalyticsCustomFunc::TakeReported();
    ScriptedRun run(seed);
    run.Frames(30);
    run.Send({{"cmd", "setpref"}, {"key", "Coins"}, {"int", 500}});
    run.Tap("PlayButton");
    run.Frames(150);
    for (int shuffle = 0; shuffle < 3; ++shuffle) {
        run.Tap("ShuffleGivenWords");
        run.Frames(40);
        // The short script ends in the first round, after 30 + 2 + 150 + 2 + 40 = 224 recorded
        // frames; each tap counts for two.
        if (!whole) return run.hashes;
    }
    run.Tap("ShowHint");
    run.Frames(60);
    run.TraceAnswers();
    run.Frames(140);
    run.Tap("CompleteDialogueContinueBttn");
    run.Frames(150);
    run.Tap("ShuffleGivenWords");
    run.Frames(40);
    return run.hashes;
}

}  // namespace

TEST(ReproducibleRun, TheSameSeedRepeatsTheWholeStateAfterEveryFrame) {
    const std::vector<std::size_t> first = PlayScript(7);
    const std::vector<std::size_t> second = PlayScript(7);
    // Equal lengths must hold before the loop indexes both lists with one counter.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_EQ(first[frame], second[frame]) << "the runs part at frame " << frame + 1;
}

TEST(ReproducibleRun, AnotherSeedPlaysAnotherRun) {
    // One differing frame is enough to make the lists unequal, so the short script will do.
    EXPECT_NE(PlayScript(7, false), PlayScript(8, false));
}
