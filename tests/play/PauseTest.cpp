// Pause, replay, reload and skip.
#include "engine/Animator.h"
#include "engine/Application.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "play/AppController.h"
#include "services/AnalyticsCustomFunc.h"
#include "support/PlayFixture.h"
#include "support/TestAdsAdapter.h"

using engine::PlayerPrefs;
using play::AppController;

class Pause : public PlayFixture {
protected:
    void PressBack() {
        headless->QueueBack();
        Step();
    }
    bool PauseOpen() { return Game().pauseDialogue->gameObject->transform.GetChild(0)->gameObject->ActiveSelf(); }
};

TEST_F(Pause, TheBackKeyOpensThePauseDialogueAndResumeClosesIt) {
    Open(1, 1);
    PressBack();
    Step(20);
    EXPECT_TRUE(PauseOpen());
    EXPECT_FALSE(AppController::canMakeLine);
    ASSERT_TRUE(Press("ResumeButton"));
    Step(20);
    EXPECT_FALSE(PauseOpen());
    EXPECT_TRUE(AppController::canMakeLine);
}

TEST_F(Pause, TheBackKeyClosesAnOpenDialogueInsteadOfPausingAndDoesNothingAfterCompletion) {
    Open(1, 1);
    Game().ShowExtraWordsDialogue();
    Step(20);
    PressBack();
    Step(20);
    EXPECT_FALSE(PauseOpen());
    EXPECT_EQ(Game().extraWordsDialogue->LastTrigger(), "Exit");
    EXPECT_TRUE(AppController::canMakeLine);
    Trace("CAT");
    Trace("ACT");
    StepSeconds(0.7f);
    ASSERT_TRUE(AppController::levelComplete);
    PressBack();
    Step(20);
    EXPECT_FALSE(PauseOpen());
}

TEST_F(Pause, ReplayResetsThePriceAndTheGridAndKeepsFoundExtraWordsSpent) {
    Open(1, 2, 500);
    Trace("RAIN");
    Trace("PAINT");
    StepSeconds(1);
    Game().ShowHint();
    StepSeconds(1);
    Game().ShowHint();
    StepSeconds(1.5f);
    const int coins = Coins();
    ASSERT_EQ(Game().numOfCoinsToDecrease, 80);
    services::AnalyticsCustomFunc::TakeReported();
    Game().ShowPausedDialogue();
    Step(20);
    ASSERT_TRUE(Press("ReplayButton"));
    EXPECT_EQ(Game().numOfCoinsToDecrease, 60);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(static_cast<int>(Game().hintList.size()), Game().numOfTotalChars);
    EXPECT_EQ(Game().answersObjList.size(), 4u);
    Step();
    EXPECT_EQ(Game().wordsGridParent->ChildCount(), 4u);
    for (const auto& row : Grid())
        for (const auto& cell : row["cells"]) EXPECT_FALSE(cell["shown"]);
    std::vector<std::string> values;
    for (const auto& e : services::AnalyticsCustomFunc::TakeReported())
        if (e.key == "PauseDialogue") values.push_back(e.value);
    EXPECT_EQ(values, (std::vector<std::string>{"Resume", "Replay"}));
    Step(70);
    Trace("RAIN");
    EXPECT_EQ(play::GameController::currentExtraWordsMade, 1);  // still spent
    Trace("PAINT");
    StepSeconds(1);
    for (const auto& row : Grid()) {
        if (row["word"] != "PAINT") continue;
        for (const auto& cell : row["cells"]) EXPECT_TRUE(cell["shown"]);
    }
}

TEST_F(Pause, AThreeRowGridStaysInPlaceAcrossReplays) {
    Open(1, 3);
    const glm::vec3 before = Game().wordsGridParent->Position();
    Game().ReplayGame();
    Step();
    Game().ReplayGame();
    Step();
    EXPECT_NEAR(Game().wordsGridParent->Position().y, before.y, 1e-4);
    for (const auto& row : Game().answersObjList)
        for (engine::Transform* cell : row->transform.Children()) EXPECT_TRUE(std::isfinite(cell->Position().y));
}

TEST_F(Pause, AWatchedSkipVideoCompletesTheLevel) {
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    engine::Application::SetReachabilityOverride(true);
    Open(1, 1);
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    EXPECT_FALSE(AppController::canMakeLine);
    ASSERT_TRUE(Press("WatchButton"));
    ASSERT_TRUE(Press("WatchButton"));
    adapter->WatchToTheEnd();
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);
    adapter->WatchToTheEnd();
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);  // one video, one skip
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(Pause, HomeLeavesForTheMenuBehindTheFade) {
    Open(1, 1);
    Game().ShowPausedDialogue();
    Step(20);
    ASSERT_TRUE(Press("HomeButton"));
    StepSeconds(1.2f);
    EXPECT_EQ(engine->scenes.ActiveName(), "MenuScene");
}
