// The game's daily loop, played from a fresh installation through the real scenes.
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "support/RewardFixture.h"

using economy::TimerScript;

// Plays one long session in a single test, because each stage depends on what the one before it
// stored: splash, first spin, countdown, play scene and the return a day later. Closing the panel
// starts the countdown, and the day away is credited when the menu is created again.
class DailyLoop : public RewardFixture {};

TEST_F(DailyLoop, AFreshInstallationSpinsOnceThenWaitsADayForTheNextSpin) {
    engine->scenes.LoadSceneAsync(0);
    StepSeconds(4.5f);  // the splash's three seconds and the fade
    ASSERT_EQ(engine->scenes.ActiveName(), "MenuScene");
    ASSERT_EQ(Coins(), 200);
    EXPECT_TRUE(Attention());
    EXPECT_EQ(TimerLabel(), "");

    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    ASSERT_TRUE(Shown("DialogueCanvas/DailyRewardDialogue"));
    ASSERT_TRUE(Press("SpinButton"));
    StepSeconds(5.3f);
    // The test fixes neither the draw nor the prizes, so it reads the prize back and checks the
    // coins and the label against 200 plus that amount.
    const int prize = economy::CasinoSlotController::rewardedCoins;
    EXPECT_GT(prize, 0);
    EXPECT_EQ(Coins(), 200 + prize);
    EXPECT_EQ(engine::GameObject::Find("CoinsText")->GetComponent<engine::Text>()->text, std::to_string(200 + prize));
    EXPECT_EQ(Pref("IsFirstTimeGame"), 1);

    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_FALSE(Shown("DialogueCanvas/DailyRewardDialogue"));
    EXPECT_EQ(TimerLabel(), "24 : 00 : 0");
    Step(60);
    EXPECT_EQ(TimerLabel(), "23 : 59 : 59");
    EXPECT_FALSE(Attention());
    ASSERT_TRUE(Press("RewardButton"));  // still counting: only the video offer
    Step(20);
    EXPECT_FALSE(Shown("DialogueCanvas/DailyRewardDialogue"));
    ASSERT_TRUE(Press("LaterButton"));

    ASSERT_TRUE(Press("PlayButton"));
    StepSeconds(1.5f);
    ASSERT_EQ(engine->scenes.ActiveName(), "GamePlay");
    // The day has to pass while the play scene is open: pressing play stamped the time, and the
    // new menu credits the difference, here a whole period of 86400 s.
    engine::LocalClock::Advance(24 * 3600);
    GoHome();
    EXPECT_TRUE(Attention());
    EXPECT_EQ(TimerLabel(), "");
    EXPECT_EQ(Pref("IsZero"), 1);
    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    EXPECT_TRUE(Shown("DialogueCanvas/DailyRewardDialogue"));
    EXPECT_TRUE(Panel()->spinBttn->ActiveSelf());
}

// A spin taken when the period had run out, and the run ending while its prize shows: the next
// start of the program counts the new period from the prize and offers only the video.
class DailyLoopAcrossRuns : public RewardFixture, public ::testing::WithParamInterface<RunEnd> {};

TEST_P(DailyLoopAcrossRuns, APrizeTakenWhenThePeriodRanOutStartsTheNextPeriodHoweverTheRunEnds) {
    RunOnDisk();
    engine::PlayerPrefs::SetInt("IsFirstTimeGame", 1);
    engine::PlayerPrefs::SetInt("IsZero", 1);
    SetClock("2026-02-27T10:00:00");  // the last stamp: days ago
    TimerScript::SetTime();
    SetClock("2026-03-02T10:00:00");
    OpenMenu();
    ASSERT_TRUE(Attention());
    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    ASSERT_TRUE(Press("SpinButton"));
    StepSeconds(5.3f);
    ASSERT_TRUE(Panel()->hasSpinned);
    const int withPrize = Coins();

    Restart(GetParam(), 60);
    OpenMenu();
    EXPECT_EQ(Coins(), withPrize);
    EXPECT_EQ(Pref("IsZero"), 0);
    EXPECT_FALSE(Attention());
    EXPECT_NEAR(TimerScript::currentTimer, 60, 1.5);
    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    EXPECT_FALSE(Shown("DialogueCanvas/DailyRewardDialogue"));
    EXPECT_TRUE(Shown("DialogueCanvas/OpenEarlyDialogue"));
}

INSTANTIATE_TEST_SUITE_P(Ends, DailyLoopAcrossRuns,
                         ::testing::Values(RunEnd::Quit, RunEnd::Kill),
                         [](const auto& info) { return info.param == RunEnd::Quit ? "Quit" : "Kill"; });
