// The driver plays the shipped levels from a fresh store, and every completed level leaves the
// store as the progress rules say.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/headless/HeadlessBackend.h"
#include "play/GameController.h"
#include "scenes/SceneList.h"
#include "shared/AppController.h"
#include "shell/PersistantAudioSource.h"
#include "support/DriverSolver.h"

namespace {

// Plays levels through a driver session and compares the stored keys after each one with a
// position the test works out itself. Position steps on by plain arithmetic, so the expected keys
// don't come from the game's own state. Each round solves a level, reads the store, continues, and
// only then checks the running state against the same next position.
struct Position {
    int chapter, level;
    // Five levels make a chapter, and chapters wrap after 250: {1, 5} goes to {2, 1}, and {250, 5}
    // back to {1, 1}.
    Position Next() const { return level == 5 ? Position{chapter % 250 + 1, 1} : Position{chapter, level + 1}; }
    std::string Unlock() const { return "Chapter " + std::to_string(chapter) + " Level " + std::to_string(level); }
};

}  // namespace

class PlayThrough : public ::testing::Test {
protected:
    // The static state outlives a test within one process, so it is reset before a session opens.
    // The process id keeps runs side by side in separate folders.
    PlayThrough() : dir(std::filesystem::temp_directory_path() / ("lexo-playthrough-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        shared::AppController::ResetToProgramStart();
        play::GameController::ResetStaticsToProgramStart();
        shell::PersistantAudioSource::musicChanged = false;
    }
    ~PlayThrough() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PlayThrough, TheDriverSolvesFiftyLevelsInARowFromAFreshStore) {
    DriverSession session(dir);
    DriverSolver& solver = session.solver;
    Position at{1, 1};
    for (int played = 1; played <= 50; ++played) {
        SCOPED_TRACE("level " + std::to_string(played));
        solver.SolveLevel();
        const Position next = at.Next();
        const nlohmann::json keys = solver.Send({{"cmd", "prefs"}})["keys"];
        // A missing key reads as 0, so it fails the check instead of throwing.
        EXPECT_EQ(keys.value("Chapter ", 0), next.chapter);
        EXPECT_EQ(keys.value(" Level ", 0), next.level);
        EXPECT_EQ(keys.value(next.Unlock(), 0), 1);
        EXPECT_EQ(keys.value("ChapterPlayed" + std::to_string(at.chapter) + "LevelPlayed" + std::to_string(at.level), 0), 1);
        // After {1, 5} the key "Chapter 2" must be set too; it is not the key "Chapter ", which
        // holds the current number.
        if (at.level == 5) {
            EXPECT_EQ(keys.value("Chapter " + std::to_string(next.chapter), 0), 1);
        }
        EXPECT_EQ(keys.value("ProceduralId", 0), played + 1);
        EXPECT_EQ(keys.value("ProgressUpdate", 0), 1);
        solver.Continue();
        const nlohmann::json state = solver.Send({{"cmd", "state"}});
        EXPECT_EQ(state["AppController"]["currentChapter"], next.chapter);
        EXPECT_EQ(state["AppController"]["currentLevel"], next.level);
        EXPECT_FALSE(state["AppController"]["levelComplete"]);
        at = next;
        // Stops at the first level with a failure, as every later position builds on this one.
        ASSERT_EQ(solver.failures, 0);
    }
}

TEST_F(PlayThrough, TheDriverReadsTheAnalyticsEventsOfALevel) {
    DriverSession session(dir);
    DriverSolver& solver = session.solver;
    solver.SolveLevel();
    const nlohmann::json events = solver.Send({{"cmd", "events"}})["events"];
    const nlohmann::json start = {{"event", "USERS"}, {"key", "Gameplay"}, {"value", "Start 1"}};
    const nlohmann::json done = {{"event", "USERS"}, {"key", "Level"}, {"value", "1 Completed"}};
    EXPECT_NE(std::find(events.begin(), events.end(), start), events.end()) << events.dump();
    EXPECT_NE(std::find(events.begin(), events.end(), done), events.end()) << events.dump();
    // Reading the events takes them, so a second read finds none.
    EXPECT_TRUE(solver.Send({{"cmd", "events"}})["events"].empty());
}
