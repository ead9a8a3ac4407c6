// A level left unfinished comes back as it was left: its found words, bought letters and found
// extra words, shown at once, paid for once, and kept for that level only.
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "shared/AppController.h"
#include "shared/PrefsKeys.h"
#include "support/PlayFixture.h"
#include "support/ScratchFolder.h"
#include "support/TestAdsAdapter.h"

using engine::PlayerPrefs;
using shared::AppController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Keys = MyFunctions::PrefsKeys;

enum class Way { HomeAndPlay, ChapterMapAndBack, ReloadOfThePlayScene, Restart };

class Resume : public PlayFixture {
protected:
    Resume() { NewRun(folder.Path()); }
    ~Resume() override { engine.reset(); }  // the store closes before its folder goes

    // Each row's letters as the grid shows them, '_' for a hidden one.
    std::map<std::string, std::string> Shown() const {
        std::map<std::string, std::string> rows;
        for (const auto& row : Grid()) {
            std::string& letters = rows[row["word"]];
            for (const auto& cell : row["cells"])
                letters += cell["shown"].get<bool>() ? cell["letter"].get<std::string>() : "_";
        }
        return rows;
    }
    int CoinCells() const {
        int cells = 0;
        for (const auto& row : Grid())
            for (const auto& cell : row["cells"]) cells += cell["coin"].get<bool>();
        return cells;
    }
    int ShownCells() const {
        int cells = 0;
        for (const auto& row : Grid())
            for (const auto& cell : row["cells"]) cells += cell["shown"].get<bool>();
        return cells;
    }
    // Letters shown outside a found word's row that carry the bought letter's corner mark.
    int BoughtMarks() const {
        int marks = 0;
        for (const engine::ObjectRef& row : Game().answersObjList) {
            if (row->name == "PAIN") continue;
            for (engine::Transform* cell : row->transform.Children()) {
                const engine::GameObject* letter = cell->GetChild(0)->gameObject;
                marks += letter->ActiveSelf() && letter->transform.GetChild(1)->gameObject->ActiveSelf();
            }
        }
        return marks;
    }
    int ExtraWords() const { return PlayerPrefs::GetInt(Keys::ExtraWords); }
    void Pause() {
        ASSERT_TRUE(Press("PauseButton"));
        StepSeconds(0.5f);
    }
    void Restart() {
        NewRun(folder.Path());
        TakeSounds();
        engine->scenes.LoadScene("GamePlay");
        StepSeconds(1.1f);
    }
    // Leaves the level and comes back to it; the sounds played before the play scene comes back
    // (the buttons' own, the level's before) are taken.
    void LeaveAndComeBack(Way way) {
        if (way == Way::Restart) return Restart();
        if (way == Way::ReloadOfThePlayScene) {
            Game().ReloadLevel();
        } else {
            Pause();
            ASSERT_TRUE(Press(way == Way::HomeAndPlay ? "HomeButton" : "ChapterMapButton"));
            StepSeconds(1.5f);
            if (way == Way::HomeAndPlay)
                ASSERT_TRUE(Press("PlayButton"));
            else
                Back();
        }
        StepSeconds(0.9f);  // the fade; the scene comes a second after the press
        TakeSounds();
        StepSeconds(1.6f);
    }
    // The sounds of finding a word and of paying its cells (its tiles' flights sound as a button's click).
    std::vector<std::string> FindingSounds() const {
        return {Game().wordCompleteSound->name, Game().coinSound->name};
    }
    // Chapter 1, level 2 with PAIN found, RAIN found as an extra word and one letter bought.
    void PlayPartOfALevel() {
        Open(1, 2, 500);
        Trace("PAIN");
        Trace("RAIN");
        StepSeconds(1.5f);
        ASSERT_TRUE(Press("HintButton"));
        StepSeconds(1);
    }

    ScratchFolder folder;
};

// --- the ways out and back in ----------------------------------------------------------------

class ResumeWays : public Resume, public ::testing::WithParamInterface<Way> {};

TEST_P(ResumeWays, FoundWordsBoughtLettersAndExtraWordsComeBackShownAtOnceAndPaidOnce) {
    PlayPartOfALevel();
    const auto shown = Shown();
    const int coins = Coins(), extra = ExtraWords(), shownCells = ShownCells();
    ASSERT_EQ(shownCells, 5);  // PAIN and the bought letter
    LeaveAndComeBack(GetParam());
    const std::vector<std::string> sounds = TakeSounds();
    for (const std::string& finding : FindingSounds())
        EXPECT_THAT(sounds, ::testing::Not(::testing::Contains(finding)));
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Coins(), coins) << "nothing is paid or taken on coming back";
    EXPECT_THAT(Game().myFoundAnswersList, ElementsAre("PAIN"));
    EXPECT_THAT(Game().myFoundExtraWordsList, ElementsAre("RAIN"));
    EXPECT_EQ(AppController::solvedChars, shownCells);
    EXPECT_EQ(static_cast<int>(Game().hintList.size()), Game().numOfTotalChars - shownCells);
    for (const auto& row : Grid()) {
        if (row["word"] != "PAIN") continue;
        for (const auto& cell : row["cells"])
            EXPECT_FALSE(cell["coin"].get<bool>()) << "a paid cell pays again";
    }
    EXPECT_EQ(Game().numOfCoinsToDecrease, 70) << "the price goes on from the letter bought";
    EXPECT_EQ(BoughtMarks(), 1);

    // Found again, they pay and count nothing; the rest of the level pays its own cells and completes.
    Trace("PAIN");
    Trace("RAIN");
    StepSeconds(1.5f);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ExtraWords(), extra);
    const int owed = CoinCells();
    Trace("PAINT");
    Trace("TIER");
    Trace("PINT");
    StepSeconds(2);
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_EQ(Coins(), coins + owed);
}

std::string WayName(const ::testing::TestParamInfo<Way>& info) {
    constexpr const char* kNames[] = {"HomeAndPlay", "ChapterMapAndBack", "ReloadOfThePlayScene", "Restart"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, ResumeWays,
                         ::testing::Values(Way::HomeAndPlay, Way::ChapterMapAndBack,
                                           Way::ReloadOfThePlayScene, Way::Restart),
                         WayName);

// Each is written in the frame that makes it, so a kill right after loses none of them.
TEST_F(Resume, AFoundWordABoughtLetterAndAnExtraWordAreKeptInTheFrameThatMakesThem) {
    Open(1, 2, 500);
    Trace("PAIN");
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ResumeFound), "") << "not before its reveal has paid its row";
    StepSeconds(0.8f);
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ResumeFound), "PAIN");
    Trace("RAIN");
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ResumeExtra), "RAIN");
    Game().ShowHint();
    const std::string bought = PlayerPrefs::GetString(Keys::ResumeBought);
    EXPECT_THAT(bought, ::testing::MatchesRegex("(PAIN|PAINT|TIER|PINT):[0-4]"));
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ResumeLevel), "Levels/Chapter_1/Lvl_2");
}

// The day's puzzle is named by its own record path, so it comes back from the menu as well.
TEST_F(Resume, TheDaysPuzzleComesBackAsItWasLeft) {
    engine::LocalClock::SetFixed(*engine::LocalClock::Parse("2027-01-03T10:00:00"));
    engine->scenes.LoadScene("MenuScene");
    Step(30);
    auto playToday = [this] {
        ASSERT_TRUE(Press("DailyPuzzleButton"));
        StepSeconds(2.3f);
        ASSERT_TRUE(Game().dailyDay);
    };
    playToday();
    EXPECT_EQ(Game().myLevelPath, "Daily/2027/Daily_2027-01-03");
    Trace("TEN");
    StepSeconds(1);
    Pause();
    ASSERT_TRUE(Press("HomeButton"));
    StepSeconds(1.5f);
    playToday();
    EXPECT_EQ(Shown(), (std::map<std::string, std::string>{{"TEN", "TEN"}, {"NET", "___"}}));
    EXPECT_THAT(Game().myFoundAnswersList, ElementsAre("TEN"));
    Trace("NET");
    StepSeconds(1);
    EXPECT_TRUE(AppController::levelComplete) << "the day completes with the word that was left";
    engine::LocalClock::UseSystem();
}

// The chapters and the daily puzzle keep a slot each: playing one never empties the other.
TEST_F(Resume, TheChaptersLevelAndTheDaysPuzzleKeepTheirProgressApart) {
    engine::LocalClock::SetFixed(*engine::LocalClock::Parse("2027-01-03T10:00:00"));
    PlayPartOfALevel();
    const auto chapter = Shown();
    const int price = Game().numOfCoinsToDecrease;
    auto home = [this] {
        Pause();
        ASSERT_TRUE(Press("HomeButton"));
        StepSeconds(1.5f);
    };
    auto open = [this](const std::string& button) {
        ASSERT_TRUE(Press(button));
        StepSeconds(2.3f);
    };
    home();
    open("DailyPuzzleButton");
    ASSERT_TRUE(Game().dailyDay);
    Trace("TEN");
    StepSeconds(1);
    home();
    open("PlayButton");
    EXPECT_FALSE(Game().dailyDay);
    EXPECT_EQ(Shown(), chapter) << "the day's puzzle left the chapter's level as it was";
    EXPECT_EQ(Game().numOfCoinsToDecrease, price) << "the bought letter still counts";
    EXPECT_THAT(Game().myFoundExtraWordsList, ElementsAre("RAIN"));
    home();
    open("DailyPuzzleButton");
    EXPECT_EQ(Shown(), (std::map<std::string, std::string>{{"TEN", "TEN"}, {"NET", "___"}}))
        << "the chapter's level left the day's puzzle as it was";
    engine::LocalClock::UseSystem();
}

// A reveal pays its row's coins one cell at a time; a run ended at any of them comes back with the
// row's paid cells without coins and, found again, the row pays the rest: each cell exactly once.
class ResumeCutReveal : public Resume, public ::testing::WithParamInterface<int> {
protected:
    // The row's cells all hold a coin, as four rows in five draw at the start.
    void CoinRow(const std::string& word) {
        for (const engine::ObjectRef& row : Game().answersObjList)
            if (row->name == word)
                for (engine::Transform* cell : row->transform.Children())
                    cell->GetChild(1)->gameObject->SetActive(true);
    }
    int RowCoins(const std::string& word) const {
        int coins = 0;
        for (const auto& row : Grid())
            if (row["word"] == word)
                for (const auto& cell : row["cells"])
                    coins += cell["coin"].get<bool>() && !cell["shown"].get<bool>();
        return coins;
    }
};

TEST_P(ResumeCutReveal, EachCoinCellOfTheRowIsPaidOnceAcrossTheCut) {
    Open(1, 2, 500);
    CoinRow("PAIN");
    const int paidBeforeTheCut = GetParam();
    Trace("PAIN");
    for (int frame = 0; frame < 60 && Coins() < 500 + paidBeforeTheCut; ++frame) Step();
    ASSERT_EQ(Coins(), 500 + paidBeforeTheCut);
    Restart();
    EXPECT_EQ(Coins(), 500 + paidBeforeTheCut) << "nothing paid or taken on coming back";
    const bool found = paidBeforeTheCut == 4;
    EXPECT_EQ(Shown().at("PAIN"), found ? "PAIN" : "____");
    EXPECT_EQ(RowCoins("PAIN"), 4 - paidBeforeTheCut);
    Trace("PAIN");
    StepSeconds(1);
    EXPECT_EQ(Coins(), 504);
    EXPECT_EQ(Shown().at("PAIN"), "PAIN");
    Restart();
    EXPECT_EQ(Shown().at("PAIN"), "PAIN") << "found once its reveal has paid";
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ResumePaid), "");
}

INSTANTIATE_TEST_SUITE_P(CoinsPaid, ResumeCutReveal, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

// --- what empties the level ------------------------------------------------------------------

TEST_F(Resume, ReplayEmptiesTheGridForGoodAndKeepsItsExtraWordsSpent) {
    PlayPartOfALevel();
    const int extra = ExtraWords();
    Pause();
    ASSERT_TRUE(Press("ReplayButton"));
    StepSeconds(0.5f);
    EXPECT_EQ(ShownCells(), 0);
    Restart();
    EXPECT_EQ(ShownCells(), 0);
    EXPECT_THAT(Game().myFoundAnswersList, IsEmpty());
    EXPECT_THAT(Game().myFoundExtraWordsList, ElementsAre("RAIN"));
    Trace("RAIN");
    StepSeconds(1);
    EXPECT_EQ(ExtraWords(), extra) << "an extra word counts once a level, replay or not";
}

TEST_F(Resume, ADifferentLevelStartsEmptyAndReplacesWhatWasKept) {
    PlayPartOfALevel();
    Open(1, 3);
    EXPECT_EQ(ShownCells(), 0);
    EXPECT_THAT(Game().myFoundExtraWordsList, IsEmpty());
    Open(1, 2);
    EXPECT_EQ(ShownCells(), 0) << "the progress of chapter 1, level 2 was replaced";
    EXPECT_THAT(Game().myFoundExtraWordsList, IsEmpty());
}

TEST_F(Resume, ACompletedLevelPlayedAgainStartsEmpty) {
    Open(1, 1);
    Trace("CAT");
    Trace("TA");
    Trace("ACT");
    StepSeconds(2);
    ASSERT_TRUE(AppController::levelComplete);
    Open(1, 1);
    EXPECT_EQ(ShownCells(), 0);
    EXPECT_THAT(Game().myFoundExtraWordsList, IsEmpty());
}

// Two reveals at once: the later word's reveal ends after the earlier one completed the level.
TEST_F(Resume, ARevealEndingAfterTheLevelCompletedLeavesNothingToComeBackTo) {
    Open(1, 1);
    Trace("CAT");
    Trace("ACT");
    StepSeconds(2);
    ASSERT_TRUE(AppController::levelComplete);
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ResumeFound), "");
    EXPECT_EQ(PlayerPrefs::GetString(Keys::ResumePaid), "");
    Open(1, 1);
    EXPECT_EQ(ShownCells(), 0);
}

TEST_F(Resume, ASkippedLevelPlayedAgainStartsEmpty) {
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    engine::Application::SetReachabilityOverride(true);
    Open(1, 1);
    Trace("CAT");
    StepSeconds(1);
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    adapter->WatchToTheEnd();
    engine::Application::SetReachabilityOverride(std::nullopt);
    ASSERT_TRUE(AppController::levelComplete);
    Open(1, 1);
    EXPECT_EQ(ShownCells(), 0);
}

// A store whose grid is full (an older build recorded a word before its reveal had paid): the grid
// comes back full and the level completes, with nothing paid for the cells it shows.
TEST_F(Resume, AFullGridComesBackAsACompletedLevel) {
    Open(1, 1);
    Trace("CAT");
    StepSeconds(1);
    PlayerPrefs::SetString(Keys::ResumeFound, "CAT ACT");
    const int coins = Coins();
    Restart();
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LevelToPlay), 2);
    EXPECT_EQ(Coins(), coins);
}

// --- damaged stored values -------------------------------------------------------------------

struct Damaged {
    const char* name;
    std::function<void()> write;
    std::map<std::string, std::string> shown;  // what the grid then shows
    std::vector<std::string> extra;
    int dropped;  // pieces the log line counts (0: no line)
    friend void PrintTo(const Damaged& damaged, std::ostream* out) { *out << damaged.name; }
};

class ResumeDamaged : public Resume, public ::testing::WithParamInterface<Damaged> {};

TEST_P(ResumeDamaged, EachPieceThatDoesNotFitTheLevelIsDroppedAndNothingIsPaid) {
    Open(1, 2, 500);
    GetParam().write();
    engine::Debug::BeginCapture();
    Restart();
    const std::string line = std::to_string(GetParam().dropped) + " saved piece(s) that do not fit";
    const bool told = engine::Debug::Contains(line);
    engine::Debug::EndCapture();
    EXPECT_EQ(told, GetParam().dropped > 0);
    EXPECT_EQ(Shown(), GetParam().shown);
    EXPECT_EQ(Game().myFoundExtraWordsList, GetParam().extra);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(AppController::solvedChars, ShownCells());
    EXPECT_FALSE(AppController::levelComplete);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ResumeDamaged,
    ::testing::Values(
        Damaged{"WordsOutsideTheLevelRepeatsAndGarbage",
                [] {
                    PlayerPrefs::SetString(Keys::ResumeFound, "  CAT pain PAIN PAIN \xff\xfe  PAINTED PAI");
                    PlayerPrefs::SetString(Keys::ResumeBought,
                                           "TIER:9 TIER:-1 TIER:x TIER: :1 TIER PINT:0 PINT:0 CAT:0 PINT:+1");
                    PlayerPrefs::SetString(Keys::ResumeExtra, "RAIN PAIN NOPE RAIN \x01");
                },
                {{"PAIN", "PAIN"}, {"PAINT", "_____"}, {"PINT", "P___"}, {"TIER", "____"}},
                {"RAIN"},
                19},
        Damaged{"NumbersWhereTextsBelong",
                [] {
                    PlayerPrefs::SetInt(Keys::ResumeFound, 7);
                    PlayerPrefs::SetFloat(Keys::ResumeBought, 1.5f);
                    PlayerPrefs::SetInt(Keys::ResumeExtra, -1);
                },
                {{"PAIN", "____"}, {"PAINT", "_____"}, {"PINT", "____"}, {"TIER", "____"}},
                {},
                0},
        Damaged{"AnotherLevelsIdentity",
                [] {
                    PlayerPrefs::SetString(Keys::ResumeLevel, "Levels/Chapter_1/Lvl_3");
                    PlayerPrefs::SetString(Keys::ResumeFound, "PAIN");
                },
                {{"PAIN", "____"}, {"PAINT", "_____"}, {"PINT", "____"}, {"TIER", "____"}},
                {},
                0},
        Damaged{"AnIdentityThatIsANumber",
                [] {
                    PlayerPrefs::SetInt(Keys::ResumeLevel, 2);
                    PlayerPrefs::SetString(Keys::ResumeFound, "PAIN");
                },
                {{"PAIN", "____"}, {"PAINT", "_____"}, {"PINT", "____"}, {"TIER", "____"}},
                {}}),
    [](const auto& info) { return std::string(info.param.name); });
