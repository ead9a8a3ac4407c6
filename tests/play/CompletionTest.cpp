// Completing a level: the progress bar, advancing and unlocking, the dialogues.
#include <climits>

#include <gmock/gmock.h>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"

using engine::PlayerPrefs;
using shared::AppController;

// Solves a level with two traced words and checks what completion leaves in the store and on the
// card. It happens in two stages: by the end of Solve the new position and level number are
// stored, and about a second later the card opens and the completion is reported. Tests that look
// at the card's trigger or press Continue therefore step one more second first. The position lives
// under "Chapter " and " Level ", spaces included, apart from keys such as "Chapter 2 Level 2"
// that open a level.
class Completion : public PlayFixture {
protected:
    void Solve() {
        Trace("CAT");
        Trace("ACT");
        StepSeconds(0.7f);
    }
    // Child 0 of a segment is its lit part, so each active one adds 1 to the sum.
    int LitSegments() {
        int lit = 0;
        for (engine::Transform* segment : Game().levelCompleteProgressBarParent->transform.Children())
            lit += segment->GetChild(0)->gameObject->ActiveSelf();
        return lit;
    }
    std::string ChapterText() {
        return Game().chapterClearedAnimText->GetComponentInChildren<engine::Text>(true)->text;
    }
};

TEST_F(Completion, TheDialogueOpensASecondLaterAndTheNextLevelIsOpenedAndStored) {
    PlayerPrefs::SetInt("Chapter 2 Level 1", 1);
    Open(2, 1);
    Solve();
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter 2 Level 2"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed2LevelPlayed1"), 1);
    EXPECT_EQ(LitSegments(), 1);
    EXPECT_EQ(ChapterText(), "Chapter 2");
    // Levels are numbered through, five to a chapter: chapter 2 level 1 is (2 - 1) * 5 + 1 = 6, so
    // the next is 7. The repeat check a second later proves that the opening card does not step it
    // to 8.
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 7);  // with the position, in the same frame
    // Empties the reports made so far, so the loop below sees just those of the coming second.
    shared::AnalyticsCustomFunc::TakeReported();
    StepSeconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("ProgressUpdate"), 1);
    bool reported = false;
    for (const auto& e : shared::AnalyticsCustomFunc::TakeReported())
        reported = reported || (e.key == "Level" && e.value == "6 Completed");
    EXPECT_TRUE(reported) << "the level reported is the one just completed";
    EXPECT_THAT(TakeSounds(), ::testing::Contains("fanfare"));
    EXPECT_EQ(Game().levelCompleteDialogue->LastTrigger(), "Show");
}

// Levels 1 to 4 are open but not recorded as played; completing level 5 is enough to clear the
// chapter. With no stored "RateCount" the first line, index 0, is shown and 1 is stored for the
// next time.
TEST_F(Completion, ClearingChapterFourShowsTheMessageAndTheFirstRateLine) {
    for (int level = 1; level <= 5; ++level) PlayerPrefs::SetInt("Chapter 4 Level " + std::to_string(level), 1);
    Open(4, 5);
    Solve();
    EXPECT_EQ(LitSegments(), 5);
    EXPECT_EQ(ChapterText(), "Chapter 4\nCleared!");
    EXPECT_EQ(Game().rateText->text, Game().rateDialogues[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("RateCount"), 1);
    EXPECT_TRUE(Game().RateDialogue->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter 5"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter "), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 1);
    ASSERT_TRUE(Press("LaterButton"));
    EXPECT_FALSE(Game().RateDialogue->ActiveSelf());
}

// The map calls a chapter cleared once its last level is completed; the card agrees with it.
TEST_F(Completion, ReplayingALevelWithTheLastOneOpenButUnplayedClearsNoChapter) {
    for (int level = 1; level <= 5; ++level) PlayerPrefs::SetInt("Chapter 2 Level " + std::to_string(level), 1);
    // Level 5 is left out on purpose: all five segments light up, yet the title must stay without
    // "Cleared!".
    for (int level = 1; level <= 4; ++level) PlayerPrefs::SetInt("ChapterPlayed2LevelPlayed" + std::to_string(level), 1);
    Open(2, 1);
    Solve();
    EXPECT_EQ(LitSegments(), 5);
    EXPECT_EQ(ChapterText(), "Chapter 2");
}

TEST_F(Completion, ARatedGameIsNotAskedAgain) {
    // The rest of the setup is the one that opens the rate dialogue above, so this key alone makes
    // the difference.
    PlayerPrefs::SetInt("IsRated", 1);
    for (int level = 1; level <= 5; ++level) PlayerPrefs::SetInt("Chapter 4 Level " + std::to_string(level), 1);
    Open(4, 5);
    Solve();
    EXPECT_FALSE(Game().RateDialogue->ActiveSelf());
}

TEST_F(Completion, TheLastLevelWrapsToTheFirstAndContinueGoesToTheMenu) {
    PlayerPrefs::SetInt("ProceduralId", 1250);
    Open(250, 5);
    // Stored again so that Solve starts from 250 * 5 = 1250 whatever opening the scene did to it.
    PlayerPrefs::SetInt("ProceduralId", 1250);
    Solve();
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter "), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter 1"), 1);
    StepSeconds(1);
    // The position has already wrapped to 1/1, but the number runs one past the last level until
    // Continue sets it back to 1.
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 1251);
    ASSERT_TRUE(Press("ContinueButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 1);
    StepSeconds(1.2f);
    EXPECT_EQ(engine->scenes.ActiveName(), "MenuScene");
}

TEST_F(Completion, ContinueLoadsThePlaySceneAtTheNextLevel) {
    Open(1, 1);
    Solve();
    StepSeconds(1);
    ASSERT_TRUE(Press("ContinueButton"));
    StepSeconds(1.2f);
    EXPECT_EQ(engine->scenes.ActiveName(), "GamePlay");
    EXPECT_EQ(AppController::currentLevel, 2);
    EXPECT_EQ(Game().levelNumText->text, "Level 2");
    EXPECT_FALSE(AppController::levelComplete);
}

TEST_F(Completion, LeavingBeforeTheDialogueKeepsTheLevelNumberWithThePosition) {
    Open(1, 1);
    Solve();  // the dialogue is still a second away
    Game().ShowPausedDialogue();
    // Solve has stepped 0.7 seconds, so the scene goes away before the card opens; level 2 on
    // return must come from what was stored by then.
    engine->scenes.LoadScene("MenuScene");
    Step(3);
    engine->scenes.LoadScene("GamePlay");
    Step(3);
    EXPECT_EQ(AppController::currentLevel, 2);
    EXPECT_EQ(Game().levelNumText->text, "Level 2");
}

TEST_F(Completion, AStoredRateLineOutOfRangeIsNeverUsedAsAnIndex) {
    for (int level = 1; level <= 5; ++level) PlayerPrefs::SetInt("Chapter 4 Level " + std::to_string(level), 1);
    const struct {
        int stored;
        int shownLine;  // -1: the label keeps its text
        int after;
    } cases[] = {{-7, 0, 1}, {INT_MIN, 0, 1}, {1, 1, 2}, {99, -1, 99}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("RateCount", c.stored);
        Open(4, 5);
        // Read after opening and before solving, so the 99 case compares with the label's own text
        // in this scene.
        const std::string before = Game().rateText->text;
        Solve();
        EXPECT_EQ(Game().rateText->text, c.shownLine < 0 ? before : Game().rateDialogues[c.shownLine]) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("RateCount"), c.after) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 1) << "the progress write still happens";
    }
}
