// Playing from the keyboard: typed letters take tiles into the trace, Backspace and Escape take
// them back, Enter judges through the same path as a lifted finger, Space shuffles, "?" buys a hint.
#include <gmock/gmock.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/PlayerPrefs.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"

using engine::KeyPress;
using play::GameController;
using shared::AppController;

class KeyboardPlay : public PlayFixture {
protected:
    engine::LineRenderer& Line() const {
        return *Game().centerOfGivenWord->gameObject->GetComponent<engine::LineRenderer>();
    }
    glm::vec2 LinePoint(int i) const {
        const glm::vec3 p = Line().GetPosition(i);
        return WorldToScreen({p.x, p.y});
    }
    void TypeWord(const std::string& word) {
        Type(word);
        Key(KeyPress::Kind::Enter);
    }
    std::vector<std::string> Notes() {
        std::vector<std::string> notes;
        for (const std::string& s : TakeSounds())
            if (s.rfind("note", 0) == 0) notes.push_back(s);
        return notes;
    }
};

TEST_F(KeyboardPlay, TypedLettersTakeTheirTilesWithTheLineRunningTileToTile) {
    Open(1, 1);
    Type("c");
    Type("A");  // either case
    EXPECT_EQ(AppController::current_Word, "CA");
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 2u);
    ASSERT_EQ(Line().PositionCount(), 3);
    EXPECT_NEAR(glm::distance(LinePoint(0), TileScreen('C')), 0, 1);
    EXPECT_NEAR(glm::distance(LinePoint(1), TileScreen('A')), 0, 1);
    EXPECT_NEAR(glm::distance(LinePoint(2), TileScreen('A')), 0, 1);  // the line ends on the last tile
    EXPECT_THAT(Notes(), ::testing::ElementsAre("note0", "note1"));
    Type("q");  // no such tile
    Type("c");  // the only C is taken
    EXPECT_EQ(AppController::current_Word, "CA");
}

TEST_F(KeyboardPlay, BackspaceTakesTheLastLetterBackAndItsTileIsFreeAgain) {
    Open(1, 1);
    Type("cat");
    Key(KeyPress::Kind::Backspace);
    EXPECT_EQ(AppController::current_Word, "CA");
    EXPECT_EQ(AppController::lineIndex, 2);
    EXPECT_EQ(Line().PositionCount(), 3);
    Step();
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 2u);
    for (const auto& tile : Wheel()) EXPECT_EQ(tile["used"], tile["letter"] != "T");
    TakeSounds();
    Type("t");
    EXPECT_THAT(Notes(), ::testing::ElementsAre("note2"));  // the third letter's note again
    Key(KeyPress::Kind::Backspace);
    Key(KeyPress::Kind::Backspace);
    Key(KeyPress::Kind::Backspace);
    Key(KeyPress::Kind::Backspace);  // nothing left: nothing happens
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_EQ(Line().PositionCount(), 0);
}

TEST_F(KeyboardPlay, TypingEveryHiddenWordSolvesTheLevel) {
    Open(1, 2);
    for (const std::string& word : std::vector<std::string>(Game().myAnswersList)) TypeWord(word);
    StepSeconds(1.5f);
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(" Level ", 0), 3);
}

// Enter hands the typed word to the same judging as a lifted finger: every outcome follows.
TEST_F(KeyboardPlay, EnterJudgesTheTypedWordLikeARelease) {
    Open(1, 2);
    TypeWord("rain");  // an extra word
    EXPECT_EQ(GameController::currentExtraWordsMade, 1);
    EXPECT_EQ(Game().myFoundExtraWordsList, (std::vector<std::string>{"RAIN"}));
    TypeWord("pain");
    EXPECT_EQ(Game().myFoundAnswersList, (std::vector<std::string>{"PAIN"}));
    EXPECT_FALSE(Game().alreadyMadeBAr->ActiveSelf());
    TypeWord("pain");  // a repeat shows the notice
    EXPECT_TRUE(Game().alreadyMadeBAr->ActiveSelf());
    TakeSounds();
    TypeWord("rip");  // no word of this level
    EXPECT_EQ(TakeSounds().back(), "buzz");
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_EQ(Line().PositionCount(), 0);
    Key(KeyPress::Kind::Enter);  // nothing typed: nothing judged
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(KeyboardPlay, EscapeClearsATypedWordAndPausesOnlyWhenNothingIsTyped) {
    Open(1, 1);
    Type("ca");
    Back();
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_EQ(Line().PositionCount(), 0);
    EXPECT_TRUE(AppController::canMakeLine);  // not paused
    Step();
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 0u);
    for (const auto& tile : Wheel()) EXPECT_FALSE(tile["used"]);
    Back();
    EXPECT_FALSE(AppController::canMakeLine);  // paused
    Type("cat");
    Key(KeyPress::Kind::Enter);
    EXPECT_EQ(AppController::current_Word, "");  // the pause dialogue takes no keys
    EXPECT_TRUE(Game().myFoundAnswersList.empty());
}

TEST_F(KeyboardPlay, SpaceShufflesAndTheQuestionMarkBuysAHint) {
    Open(1, 1, 100);
    Type("c");
    const int shufflesLeft = GameController::shuffleWordAdCount;
    Type(" ");
    EXPECT_EQ(GameController::shuffleWordAdCount, shufflesLeft - 1);
    EXPECT_EQ(AppController::current_Word, "");  // the typed tiles went with the old wheel
    Step(62);
    Type("?");
    EXPECT_EQ(Game().numOfTotalChars - static_cast<int>(Game().hintList.size()), 1);
    StepSeconds(1);
    EXPECT_EQ(Coins(), 40);
}

TEST_F(KeyboardPlay, AFingerTraceTakesNoKeysUntilItIsLifted) {
    Open(1, 1);
    Down(TileScreen('A'));
    Step();
    Type("ct");
    Key(KeyPress::Kind::Backspace);
    EXPECT_EQ(AppController::current_Word, "A");
    Up(TileScreen('A'));
    Step();
    Type("act");
    Key(KeyPress::Kind::Enter);
    EXPECT_EQ(Game().myFoundAnswersList, (std::vector<std::string>{"ACT"}));
}

TEST_F(KeyboardPlay, KeysDoNotReachTheWheelUnderAnOverlay) {
    Open(1, 1);
    engine::Input::SetBlocked(this, true);  // a full-screen advert holds the input
    Type("cat");
    Key(KeyPress::Kind::Enter);
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_TRUE(Game().myFoundAnswersList.empty());
    engine::Input::SetBlocked(this, false);
    Type("cat");
    EXPECT_EQ(AppController::current_Word, "CAT");
}
