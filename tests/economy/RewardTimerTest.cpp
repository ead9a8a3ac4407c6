// The main menu's reward timer: its countdown text, the time credited between visits, the
// stamps, and what a press on the reward button does.
#include "economy/TimerScript.h"
#include <algorithm>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "shared/MyPrefsValues.h"
#include "support/RewardFixture.h"

using economy::TimerScript;
using engine::PlayerPrefs;

// Checks the menu's reward timer from its countdown text up to whole visits to the menu. The state
// under test is shared between the stored preferences (elapsed time, the stamps, IsFirstTimeGame
// and IsZero) and the statics of TimerScript. Tests of time away therefore keep a fixed order:
// store the elapsed time, write the stamp, move the clock, and only then open the menu, because
// the credit is worked out while the menu is being created. Later suites check that time is
// counted once however the menu is left, and that frames add up exactly even late in a period.
struct CountdownCase {
    std::int64_t seconds;
    const char* text;
};

class CountdownText : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownText, FollowsTheFourCasesOfThePaddingTable) {
    EXPECT_EQ(TimerScript::FormatTheTime(GetParam().seconds), GetParam().text);
}

// Padding depends on the larger units. 36605 is 10 h 10 min 5 s and pads the seconds; 36065 is 10
// h 1 min 5 s and pads the minutes but not the seconds; 32703 is 9 h 5 min 3 s and pads neither.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownText,
                         ::testing::Values(CountdownCase{86400, "24 : 00 : 0"}, CountdownCase{86399, "23 : 59 : 59"},
                                           CountdownCase{36605, "10 : 10 : 05"}, CountdownCase{36065, "10 : 01 : 5"},
                                           CountdownCase{36000, "10 : 00 : 0"}, CountdownCase{35999, "09 : 59 : 59"},
                                           CountdownCase{32703, "09 : 5 : 3"}, CountdownCase{3605, "01 : 0 : 5"},
                                           CountdownCase{0, "00 : 0 : 0"}));

class RewardTimer : public RewardFixture {
protected:
    // A player who took a first reward: the countdown runs from elapsed seconds.
    void Counting(float elapsed) {
        // Call before OpenMenu. The argument is time already passed, not time left, and without
        // the first reward on record the menu would offer the gift at once.
        PlayerPrefs::SetInt("IsFirstTimeGame", 1);
        MyFunctions::MyPrefsValues::SetCurrentTimerArm(elapsed);
    }
    // Leaves the clock standing at the stamp, so a caller who wants time away must move it
    // afterwards. With wholeStamp false, LastDateTime is not written.
    void StampAt(const std::string& at, bool wholeStamp = true) {
        SetClock(at);
        if (wholeStamp) TimerScript::SetTime();
        else PlayerPrefs::SetInt("LastTime", TimerScript::GetCurrentTime());
    }
};

TEST_F(RewardTimer, AFreshInstallationOffersTheRewardAtOnce) {
    OpenMenu();
    EXPECT_TRUE(Attention());
    EXPECT_EQ(TimerLabel(), "");
    EXPECT_FALSE(TimerScript::isTimerOn);
    ASSERT_TRUE(Press("RewardButton"));
    Step();
    EXPECT_TRUE(Shown("DialogueCanvas/DailyRewardDialogue"));
    EXPECT_EQ(Pref("CanSpin"), 1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"MainMenu/LuckySpinClicked"});
}

TEST_F(RewardTimer, WhileCountingThePressOffersAVideoAndNeverOpensTheReward) {
    Counting(100);
    OpenMenu();
    EXPECT_FALSE(Attention());
    // 86400 - 100 = 86300 s remain, which is 23 h 58 min 20 s.
    EXPECT_EQ(TimerLabel(), "23 : 58 : 20");
    ASSERT_TRUE(Press("RewardButton"));
    Step(30);
    EXPECT_TRUE(Shown("DialogueCanvas/OpenEarlyDialogue"));
    EXPECT_FALSE(Shown("DialogueCanvas/DailyRewardDialogue"));
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"MainMenu/LuckySpinClickedButNotAvailable"});
}

TEST_F(RewardTimer, ANineHourRemainderShowsUnpaddedMinutesAndSeconds) {
    // The extra 0.2 s leaves 32702.8 s, yet the label shows 32703: the started second is not cut
    // off.
    Counting(86400 - 32703 + 0.2f);  // 32703 whole seconds remain
    OpenMenu();
    EXPECT_EQ(TimerLabel(), "09 : 5 : 3");
}

// What the menu credits when it is created again, by the stamp the store holds.
struct CreditCase {
    const char* name;
    const char* stampedAt;
    bool wholeStamp;  // false: a store from a build that wrote only the time of day
    const char* openedAt;
    // Both values are in seconds, and the credit may be longer than a period.
    float elapsedBefore;
    float credited;
};

class TimeAway : public RewardTimer, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(TimeAway, IsCreditedWhenTheMenuIsCreatedAgain) {
    const CreditCase& c = GetParam();
    Counting(c.elapsedBefore);
    StampAt(c.stampedAt, c.wholeStamp);
    // The clock moves after the stamp and before the menu opens; the gap between the two is what
    // gets credited.
    SetClock(c.openedAt);
    OpenMenu();
    EXPECT_FLOAT_EQ(Timer().timeDifference, c.credited) << c.name;
    // An hour on top of nothing is not ready; 176400 s is more than a whole period, so the gift is
    // offered and IsZero becomes 1.
    const bool ready = c.elapsedBefore + c.credited >= 86400;
    EXPECT_EQ(Attention(), ready) << c.name;
    EXPECT_EQ(Pref("IsZero"), ready ? 1 : 0) << c.name;
    // However the clock moved, the countdown never shows more than one period.
    EXPECT_LE(TimerScript::totalTime - TimerScript::currentTimer, 86400.0f) << c.name;
}

// Two days and an hour are 49 * 3600 = 176400 s. A clock set back credits 0, not a negative time,
// and keeps the 3600 already counted. With the time of day alone, 01:00 after 23:00 looks like
// going backwards and credits a whole period, while 10:00 to 11:00 two days later counts as one
// hour.
INSTANTIATE_TEST_SUITE_P(
    Stamps, TimeAway,
    ::testing::Values(
        CreditCase{"an hour later", "2026-03-02T10:00:00", true, "2026-03-02T11:00:00", 0, 3600},
        CreditCase{"two days and an hour later", "2026-03-02T10:00:00", true, "2026-03-04T11:00:00", 0, 176400},
        CreditCase{"over midnight", "2026-03-02T23:00:00", true, "2026-03-03T01:00:00", 0, 7200},
        CreditCase{"a clock set back a day", "2026-03-03T10:00:00", true, "2026-03-02T09:00:00", 3600, 0},
        CreditCase{"old store, over midnight: a whole period", "2026-03-02T23:00:00", false, "2026-03-03T01:00:00", 0,
                   86400},
        CreditCase{"old store, two days later: the time of day only", "2026-03-02T10:00:00", false,
                   "2026-03-04T11:00:00", 0, 3600}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RewardTimer, EveryStampWritesTheTimeOfDayAndTheWholeDateTime) {
    SetClock("2026-03-02T13:45:30");
    TimerScript::SetTime();
    EXPECT_EQ(Pref("LastTime"), 13 * 3600 + 45 * 60 + 30);
    const auto since2000 = engine::LocalClock::SecondsBetween(*engine::LocalClock::Parse("2000-01-01T00:00:00"),
                                                              *engine::LocalClock::Parse("2026-03-02T13:45:30"));
    // LastDateTime holds whole seconds since the start of 2000, so it can tell days apart where
    // LastTime cannot.
    EXPECT_EQ(Pref("LastDateTime"), since2000);
}

TEST_F(RewardTimer, APeriodThatRanOutCreditsAWholePeriod) {
    Counting(0);
    // The clock does not move between stamp and opening, so the stamp alone would credit nothing;
    // the whole 86400 comes from IsZero.
    PlayerPrefs::SetInt("IsZero", 1);
    StampAt("2026-03-02T10:00:00");
    OpenMenu();
    EXPECT_FLOAT_EQ(Timer().timeDifference, 86400);
    EXPECT_TRUE(Attention());
}

TEST_F(RewardTimer, BackgroundTimeWhileTheMenuStaysLoadedDoesNotCount) {
    Counting(1000);
    OpenMenu();
    const float before = TimerScript::currentTimer;
    engine->NotifyPause(true);
    engine::LocalClock::Advance(5 * 3600);
    engine->NotifyPause(false);
    Step(60);
    // Sixty frames add one second; the five hours spent in the background must not appear.
    EXPECT_NEAR(TimerScript::currentTimer - before, 1.0f, 0.02f);
    // Without the new stamp LastTime would still hold the moment of the pause, five hours earlier.
    EXPECT_EQ(Pref("LastTime"), 15 * 3600);  // the stamp was written again on resume
}

TEST_F(RewardTimer, PauseAndQuitStampAndSayWhy) {
    OpenMenu();
    engine::Debug::BeginCapture();
    // Pause and quit get different times, so each expected value can come only from its own stamp.
    SetClock("2026-03-02T08:00:00");
    engine->NotifyPause(true);
    EXPECT_EQ(Pref("LastTime"), 8 * 3600);
    SetClock("2026-03-02T09:00:00");
    engine->NotifyQuit();
    EXPECT_EQ(Pref("LastTime"), 9 * 3600);
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "paused"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Quit"), lines.end());
}

TEST_F(RewardTimer, ThePlayButtonStampsBeforeThePlaySceneOpens) {
    OpenMenu();
    SetClock("2026-03-02T12:34:56");
    ASSERT_TRUE(Press("PlayButton"));
    // Checked straight after the press, with no Step in between: 12:34:56 is second 45296 of the
    // day.
    EXPECT_EQ(Pref("LastTime"), 12 * 3600 + 34 * 60 + 56);
}

TEST_F(RewardTimer, TheBackKeyQuitsAndStamps) {
    OpenMenu();
    SetClock("2026-03-02T07:00:00");
    headless->QueueBack();
    // The queued key is handled during this frame, and the stamp must be written in that same
    // frame.
    Step();
    EXPECT_EQ(Pref("LastTime"), 7 * 3600);
}

// A timer whose scene sets a one-hour period.
TEST_F(RewardTimer, AOneHourPeriodMakesALargerStoredTimeReadyOnTheFirstFrame) {
    // 5000 s is past a one-hour period but far short of a day, so readiness here depends on the
    // period set below.
    Counting(5000);
    engine->world.BeginBuild();
    engine::GameObject* button = engine::GameObject::Create("RewardButton");
    for (int i = 0; i < 4; ++i) engine::GameObject::Create("Child" + std::to_string(i), &button->transform);
    button->transform.GetChild(3)->gameObject->AddComponent<engine::Text>();
    button->AddComponent<engine::Animator>();
    auto* timer = button->AddComponent<TimerScript>();
    // Set before EndBuild, because totalTime must already follow it when the build ends.
    timer->rewardTimeHours = 1;
    engine->world.EndBuild();
    EXPECT_FLOAT_EQ(TimerScript::totalTime, 3600);
    Step();
    EXPECT_TRUE(timer->myAnimator->Enabled());
    EXPECT_FALSE(TimerScript::isTimerOn);
    EXPECT_EQ(Pref("IsZero"), 1);
}

// However the player leaves a counting menu, the next menu's countdown stands at the time that
// really passed: what the frames counted is not credited again from the stamp.
enum class MenuExit { ChapterMapAndBack, Killed };

class TimeCountedOnce : public RewardTimer, public ::testing::WithParamInterface<MenuExit> {};

TEST_P(TimeCountedOnce, ByTheNextMenuHoweverTheCountingMenuWasLeft) {
    RunOnDisk();
    Counting(1000);
    // Stamped at the same moment as the stored time, so opening the menu has no time away to
    // credit.
    TimerScript::SetTime();
    const engine::LocalDateTime opened = engine::LocalClock::Now();
    OpenMenu();
    StepSeconds(120);
    if (GetParam() == MenuExit::ChapterMapAndBack) {
        ASSERT_TRUE(Press("ChapterMapButton"));
        StepSeconds(30);
        ASSERT_EQ(engine->scenes.ActiveName(), "LevelSelection");
        Back();
        StepSeconds(1.5f);
    } else {
        Restart(RunEnd::Kill, 30);
        OpenMenu();
    }
    ASSERT_EQ(engine->scenes.ActiveName(), "MenuScene");
    const auto passed = engine::LocalClock::SecondsBetween(opened, engine::LocalClock::Now());
    // Crediting the menu's 120 s a second time from the stamp would overshoot the 1.5 s tolerance
    // many times over.
    EXPECT_NEAR(TimerScript::currentTimer - 1000, static_cast<double>(passed), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Exits, TimeCountedOnce, ::testing::Values(MenuExit::ChapterMapAndBack, MenuExit::Killed),
                         [](const auto& info) {
                             return info.param == MenuExit::Killed ? "Killed" : "ChapterMapAndBack";
                         });

// The countdown keeps the frames' whole time late in a period too, where a float's step is coarse.
class CountdownPace : public RewardTimer, public ::testing::WithParamInterface<float> {};

TEST_P(CountdownPace, AMinuteOfFramesCountsAMinute) {
    Counting(GetParam());
    OpenMenu();
    const double before = TimerScript::currentTimer;
    StepSeconds(60);
    // At 80000 a float moves in steps of 1/128 s, so each 1/60 s frame would be rounded to 1/64 s
    // and 3600 frames would add 56.25 s instead of 60.
    EXPECT_NEAR(TimerScript::currentTimer - before, 60, 0.05) << "from " << GetParam();
    // The tolerance is just wider than a float's step at 80000, about 0.008.
    EXPECT_NEAR(MyFunctions::MyPrefsValues::GetCurrentTimerArm(), TimerScript::currentTimer, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, CountdownPace, ::testing::Values(100.0f, 40000.0f, 80000.0f));
