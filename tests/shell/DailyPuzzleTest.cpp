// The daily puzzle played through the real menu and play scene, on the local clock: today's
// record, the calendar and streak, midnight, a clock set back, missing and broken records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "engine/Text.h"
#include "play/FirstLevelGuide.h"
#include "play/GameController.h"
#include "play/Level.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/DailyPuzzle.h"
#include "shared/MyPrefsValues.h"
#include "shell/DailyCalendar.h"
#include "shell/DailyMenu.h"
#include "support/PlayFixture.h"
#include "support/TestAdsAdapter.h"

using engine::PlayerPrefs;
using shared::DailyPuzzle;

// Drives the game as a player would, by pressing buttons and stepping frames, with the clock fixed
// at a chosen time that then moves on with the frames. That clock is shared by the process, so the
// destructor gives the system clock back even when a test stops early.
class DailyPuzzlePlay : public PlayFixture {
protected:
    ~DailyPuzzlePlay() override { engine::LocalClock::UseSystem(); }

    // The text must be a full date and time such as 2027-01-03T10:00:00, since the parsed result
    // is used without a check.
    void SetClock(const std::string& at) { engine::LocalClock::SetFixed(*engine::LocalClock::Parse(at)); }
    void OpenMenu() {
        engine->scenes.LoadScene("MenuScene");
        Step(30);
    }
    // A failed ASSERT in a helper returns from that helper only; the test itself carries on with
    // its next line. The same holds for the other helpers that assert.
    void OpenCalendar() {
        ASSERT_TRUE(Press("DailyCalendarButton"));
        Step(20);  // it springs open
    }
    void OpenMenuAndCalendar() {
        OpenMenu();
        OpenCalendar();
    }
    std::string Scene() const { return std::string(engine->scenes.ActiveName()); }
    void PressAndLoad(const std::string& button) {
        ASSERT_TRUE(Press(button));
        StepSeconds(1.2f);
        Step(62);  // the new scene's tiles settle
    }
    void PlayToday() {
        PressAndLoad("DailyPuzzleButton");
        ASSERT_EQ(Scene(), "GamePlay");
    }
    // Works only in the play scene with a puzzle open. The answers are copied first, so the loop
    // does not depend on the game's own list while words are being found.
    void SolveAndContinue() {
        const std::vector<std::string> words = Game().myAnswersList;
        for (const std::string& word : words) {
            Trace(word);
            StepSeconds(0.7f);
        }
        ASSERT_TRUE(shared::AppController::levelComplete);
        StepSeconds(1.2f);
        // The dialogue's texts are kept in the fixture because Continue leaves the play scene, and
        // tests read them once they are back on the menu. Passing true lets the text be found even
        // on an inactive object.
        dialogueText = Game().chapterClearedAnimText->GetComponentInChildren<engine::Text>(true)->text;
        dialogueTitle = Game().levelCompleteTitle->text;
        PressAndLoad("ContinueButton");
        ASSERT_EQ(Scene(), "MenuScene");
    }
    // Today's puzzle from the menu, solved, back on the menu.
    void SolveToday() {
        OpenMenu();
        PlayToday();
        SolveAndContinue();
    }
    // Looked up afresh on each call, since loading a scene replaces its objects. It needs the menu
    // scene to be active, and a reference from it should not be kept across a load.
    shell::DailyMenu& Menu() const {
        return *engine::GameObject::Find("DailyPuzzle")->GetComponent<shell::DailyMenu>();
    }
    std::string DateText() const { return Menu().caption->text; }
    shell::DailyCalendar& Calendar() const { return *Menu().calendar->GetComponent<shell::DailyCalendar>(); }
    // The calendar's cell showing day, and whether it is marked solved and ringed as today.
    const shell::DailyCalendar::DayCell& Cell(int day) const {
        // Cells that are switched off are skipped, so a number left in an unused one cannot match.
        for (const auto& cell : Calendar().cells)
            if (cell.root->ActiveSelf() && cell.number->text == std::to_string(day)) return cell;
        // A missing day is recorded as a failure, and the first cell is returned so that the
        // caller still has a valid reference.
        ADD_FAILURE() << "no cell " << day;
        return Calendar().cells[0];
    }
    int CoinCells() const {
        int coins = 0;
        // Each cell's coin flag adds 1 when true, so the result is the number of coins that the
        // open puzzle's grid still offers.
        for (const auto& row : Grid())
            for (const auto& cell : row["cells"]) coins += cell["coin"].get<bool>();
        return coins;
    }
    // Taking empties the reported list, so each call returns what was reported since the call
    // before, as "key/value" texts.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        for (const auto& e : shared::AnalyticsCustomFunc::TakeReported())
            events.push_back(e.key + "/" + e.value);
        return events;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    std::string dialogueText, dialogueTitle;
};

// A fresh installation's first level has the guide; the daily puzzle, opened from the same position,
// is not that level and shows none of it.
TEST_F(DailyPuzzlePlay, TheFirstLevelsGuideStaysOutOfTheDailyPuzzle) {
    SetClock("2027-01-03T10:00:00");
    // Makes sure that the guide would be due at this position; otherwise its absence below would
    // prove nothing.
    ASSERT_TRUE(play::FirstLevelGuide::IsDue(1, 1));
    OpenMenu();
    PlayToday();
    Step(120);
    const auto& guide = *Game().gameObject->GetComponent<play::FirstLevelGuide>();
    EXPECT_FALSE(guide.IsShowing());
    EXPECT_FALSE(guide.instruction->ActiveSelf());
}

TEST_F(DailyPuzzlePlay, TodaysRecordOpensUnderItsDateAndNamesItsPath) {
    SetClock("2027-01-03T10:00:00");
    OpenMenu();
    EXPECT_EQ(DateText(), "3 January 2027");
    PlayToday();
    const auto record = play::Level::LoadAt("Daily/2027/Daily_2027-01-03");
    ASSERT_TRUE(record);
    EXPECT_EQ(Game().myLevel->word, record->word);
    EXPECT_EQ(Game().myLevelPath, "Daily/2027/Daily_2027-01-03");
    EXPECT_EQ(Game().levelNumText->text, "3 January 2027");
    // The stamp is in seconds since midnight, so 10:00 is 36000.
    EXPECT_EQ(PlayerPrefs::GetInt("LastTime"), 10 * 3600);  // stamped on leaving, for the reward timer
}

TEST_F(DailyPuzzlePlay, TheSameDateGivesTheSameLevelOnTwoFreshStores) {
    std::vector<std::string> answers[2];
    for (auto& list : answers) {
        // A new run starts from an empty store, so the second pass cannot be helped by anything
        // the first one saved.
        NewRun();
        SetClock("2027-01-04T08:30:00");
        OpenMenu();
        PlayToday();
        list = Game().myAnswersList;
        std::sort(list.begin(), list.end());  // the grid's order of equal lengths is shuffled
    }
    EXPECT_EQ(answers[0], answers[1]);
    // Equal lists alone would also pass if both were empty or both wrong, so the answers
    // themselves are checked too.
    EXPECT_EQ(answers[0], (std::vector<std::string>{"APT", "PAT", "TAP"}));
}

TEST_F(DailyPuzzlePlay, AStreakGrowsOverThreeDaysAndAMissedDayBreaksIt) {
    // The hours differ on purpose: 36 hours lie between the first two solves and only 10 between
    // the last two. The streak follows calendar dates, not the time elapsed.
    for (const char* day : {"2027-01-01T09:00:00", "2027-01-02T21:00:00", "2027-01-03T07:00:00"}) {
        SetClock(day);
        SolveToday();
    }
    EXPECT_EQ(dialogueTitle, "Daily puzzle solved!");
    EXPECT_EQ(dialogueText, "Streak: 3 days");
    OpenCalendar();
    EXPECT_EQ(Calendar().streakText->text, "Streak: 3 days");
    for (int day : {1, 2, 3}) EXPECT_TRUE(Cell(day).solvedMark->ActiveSelf()) << day;
    EXPECT_FALSE(Cell(4).solvedMark->ActiveSelf());
    EXPECT_TRUE(Cell(3).todayRing->ActiveSelf());
    Back();
    EXPECT_FALSE(Menu().calendar->ActiveSelf());

    SetClock("2027-01-05T10:00:00");  // the 4th went unsolved
    OpenMenuAndCalendar();
    // On the 5th neither today nor yesterday is solved, so the run of three no longer counts.
    // Solving the 5th then starts a new run of 1, and the record is rewritten to match.
    EXPECT_EQ(Calendar().streakText->text, "Streak: 0 days");
    Back();
    PlayToday();
    SolveAndContinue();
    EXPECT_EQ(dialogueText, "Streak: 1 day");
    EXPECT_EQ(PlayerPrefs::GetInt("DailyStreak"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyStreakDay"), 20270105);
}

TEST_F(DailyPuzzlePlay, MidnightChangesTodaysButtonCalendarAndRecord) {
    SetClock("2027-01-03T23:59:50");
    OpenMenuAndCalendar();
    EXPECT_TRUE(Cell(3).todayRing->ActiveSelf());
    // The menu and its calendar stay open across midnight without a reload, so the caption and the
    // ring must follow the date by themselves, and the play button must open the new day and not
    // the one shown when the menu was loaded.
    StepSeconds(20);  // 00:00:10
    EXPECT_EQ(engine::LocalClock::Now().day, 4);
    EXPECT_EQ(DateText(), "4 January 2027");
    EXPECT_FALSE(Cell(3).todayRing->ActiveSelf());
    EXPECT_TRUE(Cell(4).todayRing->ActiveSelf());
    PressAndLoad("PlayTodayButton");
    ASSERT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(Game().myLevelPath, "Daily/2027/Daily_2027-01-04");
}

TEST_F(DailyPuzzlePlay, CompletingPaysItsCoinCellsOnceAndLeavesTheChapterPositionAlone) {
    // A position that differs from the defaults, so that a daily solve which reset or advanced it
    // would show.
    PlayerPrefs::SetInt("Chapter ", 2);
    PlayerPrefs::SetInt(" Level ", 3);
    PlayerPrefs::SetInt("ProceduralId", 8);
    PlayerPrefs::SetInt("Chapter 2 Level 3", 1);
    MyFunctions::MyPrefsValues::SetCoins(100);
    SetClock("2027-01-02T12:00:00");
    OpenMenu();
    PlayToday();
    // Counted before solving, while the grid is on screen. With no coin cells the payment check
    // below would pass without any payment, so at least one is required.
    const int cells = CoinCells();
    ASSERT_GT(cells, 0);
    SolveAndContinue();
    EXPECT_EQ(Coins(), 100 + cells);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 8);
    // None of the marks of an ordinary completion may appear: no played count for the level, no
    // unlocked next level, and no unlock of the very first level.
    EXPECT_FALSE(PlayerPrefs::HasKey("ChapterPlayed2LevelPlayed3"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Chapter 2 Level 4"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Chapter 1 Level 1"));

    PressAndLoad("PlayButton");  // the chapter position plays on where it was
    EXPECT_EQ(Game().myLevelPath, "Levels/Chapter_2/Lvl_3");
}

TEST_F(DailyPuzzlePlay, AClockSetBackNeverUnsolvesADayNorPaysItAgain) {
    SetClock("2027-01-04T18:00:00");
    SolveToday();
    const int coins = Coins();
    SetClock("2027-01-04T06:00:00");  // back the same day: replayed, unpaid
    OpenMenu();
    EXPECT_TRUE(Menu().solvedMark->ActiveSelf());
    PlayToday();
    // The replay pays nothing because its grid is laid without coin cells, so the total after
    // solving equals the one noted before.
    EXPECT_EQ(CoinCells(), 0);
    SolveAndContinue();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(dialogueText, "Already solved today:\nthis replay pays no coins");

    SetClock("2027-01-02T06:00:00");  // back two days: the 4th stays solved, and counts on its own day
    OpenMenuAndCalendar();
    EXPECT_TRUE(Cell(4).solvedMark->ActiveSelf());
    // Seen from the 2nd, neither that day nor the 1st is solved, so the streak is 0 although the
    // 4th keeps its mark.
    EXPECT_EQ(Calendar().streakText->text, "Streak: 0 days");
    EXPECT_EQ(PlayerPrefs::GetInt("DailySolved-2027-01-04"), 1);
}

TEST_F(DailyPuzzlePlay, TheCalendarPagesBackToTheFirstMonthWithARecordAndForwardToToday) {
    SetClock("2027-01-03T10:00:00");
    OpenMenuAndCalendar();
    EXPECT_EQ(Calendar().monthTitle->text, "January 2027");
    EXPECT_FALSE(Calendar().nextButton->ActiveSelf());
    ASSERT_TRUE(Press("PreviousMonthButton"));
    EXPECT_EQ(Calendar().monthTitle->text, "December 2026");
    EXPECT_FALSE(Calendar().previousButton->ActiveSelf());  // November has no record
    // At either end the button is hidden, and the method behind it is also called directly: it
    // must leave the month as it is, not rely on the button being out of reach.
    Calendar().PreviousMonth();
    EXPECT_EQ(Calendar().monthTitle->text, "December 2026");
    // December has a 3rd as well, so the ring must compare the whole date and not just the day's
    // number.
    EXPECT_FALSE(Cell(3).todayRing->ActiveSelf());
    ASSERT_TRUE(Press("NextMonthButton"));
    EXPECT_EQ(Calendar().monthTitle->text, "January 2027");
    Calendar().NextMonth();
    EXPECT_EQ(Calendar().monthTitle->text, "January 2027");
}

// A day whose record is missing, and one whose record is malformed.
class DailyPuzzleUnavailable : public DailyPuzzlePlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(DailyPuzzleUnavailable, ShowsTheNoticeWritesNothingAndLeavesTheMenuWorking) {
    SetClock(GetParam());
    OpenMenu();
    // Taken once the menu is open, so only what the refused press writes could make a difference.
    const auto before = PlayerPrefs::Store().Entries();
    ASSERT_TRUE(Press("DailyPuzzleButton"));
    Step();
    EXPECT_TRUE(Menu().unavailableNotice->ActiveSelf());
    EXPECT_EQ(Menu().unavailableNotice->GetComponentInChildren<engine::Text>()->text,
              "Today's puzzle is not available");
    // Longer than the 1.2 seconds PressAndLoad allows for a scene change, so a load that had
    // started by mistake would have shown by now.
    StepSeconds(2);
    EXPECT_EQ(Scene(), "MenuScene");
    EXPECT_EQ(PlayerPrefs::Store().Entries(), before);
    // A request left behind would make the next visit to the play scene open the daily puzzle.
    EXPECT_FALSE(DailyPuzzle::requested);
    PressAndLoad("ChapterMapButton");
    EXPECT_EQ(Scene(), "LevelSelection");
}

// The names go by position, so the date without a record must stay first and the one with the
// malformed record second.
INSTANTIATE_TEST_SUITE_P(Records, DailyPuzzleUnavailable,
                         ::testing::Values("2027-01-07T10:00:00", "2027-01-06T10:00:00"),
                         [](const auto& info) { return info.index == 0 ? "Missing" : "Broken"; });

TEST_F(DailyPuzzlePlay, OpeningAndCompletingAreReportedUnderTheirOwnKey) {
    SetClock("2027-01-03T10:00:00");
    OpenMenu();
    // Throws away what opening the menu reported, so the next list holds only events from the
    // daily puzzle's opening.
    TakeEvents();
    PlayToday();
    std::vector<std::string> events = TakeEvents();
    EXPECT_TRUE(Has(events, "DailyPuzzle/Opened 2027-01-03"));
    EXPECT_FALSE(Has(events, "Gameplay/Start 1"));
    SolveAndContinue();
    events = TakeEvents();
    EXPECT_TRUE(Has(events, "DailyPuzzle/Completed 2027-01-03"));
    EXPECT_FALSE(Has(events, "Level/1 Completed"));
}

TEST_F(DailyPuzzlePlay, ADayWhoseRecordBreaksAfterTheMenuLookedPlaysTheChapterPosition) {
    engine::Debug::BeginCapture();
    // The request is set by hand and the play scene loaded directly, which passes by the menu's
    // own check of the record. The play scene then has to cope alone: it logs the failure and
    // falls back to the saved position, chapter 1 level 1 on a fresh store.
    DailyPuzzle::requested = shared::DailyDay{2027, 1, 6};
    engine->scenes.LoadScene("GamePlay");
    Step(62);
    EXPECT_TRUE(engine::Debug::Contains("the daily record Daily/2027/Daily_2027-01-06 does not load"));
    engine::Debug::EndCapture();
    EXPECT_EQ(Game().myLevelPath, "Levels/Chapter_1/Lvl_1");
    EXPECT_FALSE(Game().dailyDay);
    EXPECT_EQ(Game().levelNumText->text, "Level 1");
}

// A video pays for no day: the skip is not offered, and its operations refuse when reached anyway.
TEST_F(DailyPuzzlePlay, NoSkipIsOfferedAndNoVideoCompletesTheDay) {
    SetClock("2027-01-03T10:00:00");
    OpenMenu();
    PlayToday();
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    // With the network reported as reachable, the refusals below cannot be explained by a lack of
    // connection.
    engine::Application::SetReachabilityOverride(true);
    EXPECT_FALSE(Game().skipButton->ActiveSelf());
    // The button is hidden, so its handler is called directly; the skip dialogue must not receive
    // its "Open" trigger.
    Game().SkipButton();
    Step(20);
    EXPECT_NE(Game().skipDialogue->LastTrigger(), "Open");
    Game().SkipWatchVideo();
    // Even a video watched to its end must not complete the level, mark the day solved or start a
    // streak. The extra time lets a delayed reward arrive before the checks.
    adapter->WatchToTheEnd();
    StepSeconds(1.5f);
    // The override is shared by the process, so it is lifted before the checks, whatever they
    // find.
    engine::Application::SetReachabilityOverride(std::nullopt);
    EXPECT_FALSE(shared::AppController::levelComplete);
    EXPECT_FALSE(DailyPuzzle::IsSolved({2027, 1, 3}));
    EXPECT_EQ(PlayerPrefs::GetInt("DailyStreak"), 0);
}
