// Judging traced words: hidden words reveal their row, extra words fill the bonus, repeats and
// unknown words get their notice and sound.
#include <climits>

#include <gmock/gmock.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "play/MatchedWordTileScript.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"

using ::testing::Contains;
using shared::AppController;

// Traces words on the wheel and checks what the release sets off. Judging happens in the release's
// own frame, while reveals, coins, flights and notices follow over later frames, so the tests
// either count frames from the release or step well past the effect. Counters and the stored extra
// words change at once, and the tests read them without stepping.
class Judging : public PlayFixture {
protected:
    // The index also serves for answersObjList and the grid, which keep the order of
    // myAnswersList. A word outside the level gives the list's size, which is no row, so callers
    // pass only words of the opened level.
    int RowOf(const std::string& word) {
        const auto& rows = Game().myAnswersList;
        return static_cast<int>(std::find(rows.begin(), rows.end(), word) - rows.begin());
    }
    // Takes a fresh snapshot of the grid on each call, so results from before and after a step can
    // be compared cell by cell.
    std::vector<bool> Shown(int row) {
        std::vector<bool> shown;
        const nlohmann::json grid = Grid();
        for (const auto& cell : grid[row]["cells"]) shown.push_back(cell["shown"]);
        return shown;
    }
};

TEST_F(Judging, ANewHiddenWordRevealsItsRowLetterByLetterAndPaysItsCoinsOnce) {
    Open(1, 2, 100);
    const int row = RowOf("PAINT");
    // Make the row pay on every cell, whatever the row's draw was.
    for (std::size_t i = 0; i < 5; ++i)
        Game().answersObjList[row]->transform.GetChild(i)->GetChild(1)->gameObject->SetActive(true);
    Trace("PAINT");  // judged in the frame of the release, which is time 0 here
    const std::vector<std::string> chime = TakeSounds();
    EXPECT_THAT(chime, Contains("word_chime"));
    std::vector<int> shownAt, paidAt;
    int coins = Coins();
    for (int frame = 1; frame <= 60; ++frame) {
        const std::vector<bool> before = Shown(row);
        Step();
        const std::vector<bool> after = Shown(row);
        // Records a cell only in the frame where it turns from hidden to shown, so a letter that
        // appeared twice or out of step would change the list.
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] && !before[i]) shownAt.push_back(frame);
        // A frame adds one entry however much the balance moved; five entries together with a
        // final 105 mean one coin at a time.
        if (Coins() != coins) {
            paidAt.push_back(frame);
            coins = Coins();
        }
    }
    // Letter i at 0.2 + 0.1 i s, its coin at 0.3 + 0.1 i s: frames 12, 18, 24, ... after the release.
    EXPECT_EQ(shownAt, (std::vector<int>{12, 18, 24, 30, 36}));
    EXPECT_EQ(paidAt, (std::vector<int>{18, 24, 30, 36, 42}));
    EXPECT_EQ(Coins(), 105);
    EXPECT_EQ(Game().coinsText->text, "105");
    EXPECT_EQ(AppController::solvedChars, 5);
    EXPECT_EQ(Game().hintList.size(), static_cast<std::size_t>(Game().numOfTotalChars - 5));
}

TEST_F(Judging, TheCoinLabelPopsOncePerWordHoweverManyCoinsItPays) {
    Open(1, 2, 100);
    const int row = RowOf("PAINT");
    for (std::size_t i = 0; i < 5; ++i)
        Game().answersObjList[row]->transform.GetChild(i)->GetChild(1)->gameObject->SetActive(true);
    engine::Transform& label = Game().coinsText->transform();
    Trace("PAINT");
    std::vector<float> scales;
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        scales.push_back(label.localScale.x);
    }
    // Coins are paid at frames 18..42; one pop from frame 18 is over (0.35 s) by frame 40.
    EXPECT_GT(*std::max_element(scales.begin(), scales.begin() + 30), 1.2f);
    // A pop lasts 21 frames. If the last coin, at frame 42, started another, the label would still
    // be scaled until about frame 63 and fail here.
    for (int frame = 41; frame <= 60; ++frame) EXPECT_FLOAT_EQ(scales[frame - 1], 1.0f) << frame;
    const std::vector<std::string> sounds = TakeSounds();
    // The sound, unlike the pop, plays for every coin.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "coin"), 5);
}

TEST_F(Judging, AWordFoundAgainShowsTheNoticeForThreeSecondsAndPaysNothing) {
    Open(1, 1);
    Trace("CAT");
    // The first finding's coins are all paid within this second, so the balance read next is
    // settled and any later change would come from the repeat.
    StepSeconds(1);
    const int coins = Coins();
    TakeSounds();
    Trace("CAT");
    EXPECT_THAT(TakeSounds(), Contains("word_chime"));
    EXPECT_TRUE(Game().alreadyMadeBAr->ActiveSelf());
    // Three seconds are 180 frames: the notice is still up at 178 and gone at 181.
    Step(178);
    EXPECT_TRUE(Game().alreadyMadeBAr->ActiveSelf());
    Step(3);
    EXPECT_FALSE(Game().alreadyMadeBAr->ActiveSelf());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Game().myFoundAnswersList.size(), 1u);
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 0u);
}

TEST_F(Judging, ANewExtraWordFliesToTheButtonCountsAndIsStored) {
    Open(1, 2);
    Trace("RAIN");
    EXPECT_EQ(play::GameController::currentExtraWordsMade, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraWords"), 1);
    ASSERT_EQ(Game().matchedWordParent->ChildCount(), 0u);  // the tiles left the preview row
    const glm::vec3 button = Game().extraWordsBttn->transform.Position();
    // The flying tiles become siblings of the preview row, which is child 0, so child 1 is the
    // first of them. The pointer is good only until the flight ends at 0.65 s, about frame 39; it
    // is last used at frame 20.
    engine::Transform* flying = Game().matchedWordParent->Parent()->GetChild(1);
    Step(20);
    EXPECT_LT(glm::length(glm::vec2(flying->Position() - button)), 0.5f);
    Step(30);
    EXPECT_EQ(Game().matchedWordParent->Parent()->ChildCount(), 1u);  // gone after 0.65 s
    Trace("RAIN");
    EXPECT_EQ(play::GameController::currentExtraWordsMade, 1);
    EXPECT_EQ(Game().extraWordBtn->LastTrigger(), "Animate");
    EXPECT_EQ(TakeSounds().back(), "buzz");
}

TEST_F(Judging, TheTenthExtraWordLightsTheDotAndAFullBarCountsNoMore) {
    // Must be stored before Open, because the scene takes its starting count from the store.
    engine::PlayerPrefs::SetInt("ExtraWords", 9);
    Open(1, 2);
    EXPECT_FALSE(Game().extraWordNotificationDot->ActiveSelf());
    Trace("TAP");
    EXPECT_TRUE(Game().extraWordNotificationDot->ActiveSelf());
    Trace("PAT");
    EXPECT_EQ(play::GameController::currentExtraWordsMade, 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraWords"), 10);
    // PAT is still remembered as found although the full bar no longer counts it.
    EXPECT_EQ(Game().myFoundExtraWordsList.size(), 2u);
}

TEST_F(Judging, AFullBarShowsItsDotAsSoonAsTheSceneOpens) {
    engine::PlayerPrefs::SetInt("ExtraWords", 10);
    Open(1, 1);
    EXPECT_TRUE(Game().extraWordNotificationDot->ActiveSelf());
}

TEST_F(Judging, AnUnknownWordIsRejectedWithItsSound) {
    Open(1, 2);
    // The wheel has these letters, so the trace itself succeeds and only the judging turns the
    // word down.
    Trace("NIT");
    EXPECT_EQ(TakeSounds().back(), "buzz");
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 0u);
    EXPECT_TRUE(Game().myFoundAnswersList.empty());
    EXPECT_TRUE(Game().myFoundExtraWordsList.empty());
}

TEST_F(Judging, FindingTheLastLetterCompletesTheLevelExactlyOnce) {
    Open(1, 1);
    Trace("CAT");
    EXPECT_TRUE(Game().cheerUpObj->ActiveSelf());
    StepSeconds(1);
    // Hides the cheering for CAT, so that the check after ACT can only see a new one.
    Game().HideCheerUpObj();
    Trace("ACT");
    EXPECT_FALSE(Game().cheerUpObj->ActiveSelf());  // the last word gets no cheering
    int completions = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Counts changes from false to true. The flag must still be false when the loop starts, so
        // this also shows that the level completes during the reveal and not at the release.
        const bool before = AppController::levelComplete;
        Step();
        if (AppController::levelComplete && !before) ++completions;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AppController::currentLevel, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);
}

TEST_F(Judging, TwoWordsFoundInQuickSuccessionEachLandOnTheirOwnCells) {
    Open(1, 2);
    Trace("PAINT");
    Step(12);  // 0.3 s between the releases (the trace of PAIN takes 5 frames)
    Trace("PAIN");
    // A copy, so the targets stay as they were at the second release while later frames run.
    std::vector<glm::vec3> targets = Game().tileMatchedPosList;
    ASSERT_EQ(targets.size(), 9u);  // the second word's tiles queue behind the first's
    auto cellPosition = [&](const std::string& word, int i) {
        return Game().answersObjList[RowOf(word)]->transform.GetChild(i)->Position();
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(targets[i], cellPosition("PAINT", i));
    // PAINT holds targets 0 to 4, so PAIN's begin at 5. Were the list restarted for the second
    // word, tiles still under way would land on the wrong row.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(targets[5 + i], cellPosition("PAIN", i));
    StepSeconds(3);
    for (bool shown : Shown(RowOf("PAINT"))) EXPECT_TRUE(shown);
    for (bool shown : Shown(RowOf("PAIN"))) EXPECT_TRUE(shown);
}

TEST_F(Judging, AnExtraWordStaysLegibleOnItsWayToTheButton) {
    Open(1, 2);
    // Traces by hand instead of with Trace, to stop before the release and read the tiles' scale
    // and colour while they still sit in the preview row.
    Down(TileScreen('R'));
    Step();
    for (char letter : std::string("AIN")) {
        Move(TileScreen(letter));
        Step();
    }
    ASSERT_EQ(Game().matchedWordParent->ChildCount(), 4u);
    const glm::vec3 ownScale = Game().matchedWordParent->GetChild(0)->localScale;
    const engine::Color ownColour =
        Game().matchedWordParent->GetChild(0)->gameObject->GetComponent<engine::Graphic>()->color;
    Up(TileScreen('N'));
    Step();
    ASSERT_EQ(play::GameController::currentExtraWordsMade, 1);
    // 30 frames stay inside the flight of about 39, so the tiles are watched while they still
    // exist.
    for (int frame = 0; frame < 30; ++frame) {
        for (engine::Transform* tile : Game().matchedWordParent->Parent()->Children()) {
            auto* flight = tile->gameObject->GetComponent<play::MatchedWordTileScript>();
            // Skips the preview row itself and any tile that is not on its way to the button.
            if (!flight || !flight->lerpToExtra) continue;
            EXPECT_LE(tile->localScale.x, 1.1f * ownScale.x + 1e-4f) << "frame " << frame;
            const engine::Color colour = tile->gameObject->GetComponent<engine::Graphic>()->color;
            // Compares only red, green and blue, which leaves the tile free to fade through alpha.
            EXPECT_EQ(glm::vec3(colour.r, colour.g, colour.b), glm::vec3(ownColour.r, ownColour.g, ownColour.b))
                << "frame " << frame;
        }
        Step();
    }
}

TEST_F(Judging, CoinCellsAtTheTopOfTheRangeLeaveTheBalanceThere) {
    // Starts at the largest int, where adding even one coin would overflow; the five payments must
    // leave the balance and its label unchanged.
    Open(1, 2, INT_MAX);
    const int row = RowOf("PAINT");
    for (std::size_t i = 0; i < 5; ++i)
        Game().answersObjList[row]->transform.GetChild(i)->GetChild(1)->gameObject->SetActive(true);
    Trace("PAINT");
    StepSeconds(1);
    EXPECT_EQ(Coins(), INT_MAX);
    EXPECT_EQ(Game().coinsText->text, std::to_string(INT_MAX));
}
