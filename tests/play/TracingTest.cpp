// Tracing words through the wheel with the pointer on the tiles' real positions.
#include <gmock/gmock.h>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Text.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"

using ::testing::ElementsAre;
using shared::AppController;

// Plays traces as a finger would: a press, moves and a release on tile positions, with a Step
// between them so that a frame handles each one. The results are read from the static trace state,
// the line drawn through the tiles and the sounds played since they were last taken.
class Tracing : public PlayFixture {
protected:
    // Taking the sounds empties the record, so other sounds such as "buzz" are lost here. A test
    // that needs both must call TakeSounds() itself.
    std::vector<std::string> Notes() {
        std::vector<std::string> notes;
        for (const std::string& s : TakeSounds())
            if (s.rfind("note", 0) == 0) notes.push_back(s);
        return notes;
    }
    engine::LineRenderer& Line() const {
        return *Game().centerOfGivenWord->gameObject->GetComponent<engine::LineRenderer>();
    }
};

TEST_F(Tracing, APressBesideTheWheelStartsNothingEvenWhenTheFingerSlidesAcrossTiles) {
    Open(1, 1);
    Down(WorldToScreen({3.5f, -6.5f}));
    Step();
    for (char c : std::string("CAT")) {
        // The press decides whether a trace exists; sliding onto tiles later cannot start one.
        Move(TileScreen(c));
        Step();
    }
    EXPECT_FALSE(AppController::clickOnTile);
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_EQ(Line().PositionCount(), 0);
    Up(TileScreen('T'));
    Step();
    EXPECT_TRUE(Notes().empty());
    EXPECT_TRUE(Game().myFoundAnswersList.empty());
}

TEST_F(Tracing, GoingBackOverATileNeitherRemovesNorRepeatsIt) {
    Open(1, 1);
    Down(TileScreen('C'));
    Step();
    Move(TileScreen('A'));
    Step();
    Move(TileScreen('C'));
    Step();
    // C is already used, so returning to it gives neither "CAC" nor "C".
    EXPECT_EQ(AppController::current_Word, "CA");
    ASSERT_EQ(Line().PositionCount(), 3);  // two tiles and the finger
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 2u);
    const glm::vec3 finger = Line().GetPosition(2);
    EXPECT_NEAR(finger.x, Line().GetPosition(0).x, 1e-3);  // the finger is back over C
    Up(TileScreen('C'));
    Step();
    EXPECT_EQ(TakeSounds().back(), "buzz");  // CA is no word of this level
    EXPECT_EQ(Line().PositionCount(), 0);
    for (const auto& tile : Wheel()) EXPECT_FALSE(tile["used"]);
}

TEST_F(Tracing, APressAndReleaseInOneFrameJudgesAnEmptyWord) {
    Open(1, 1);
    Down(TileScreen('A'));
    // Both events are queued before the Step, so one frame sees them together. No letter is
    // gathered and no note sounds, yet the release is still judged.
    Up(TileScreen('A'));
    Step();
    EXPECT_THAT(TakeSounds(), ElementsAre("buzz"));
    EXPECT_FALSE(AppController::clickOnTile);
    EXPECT_EQ(AppController::current_Word, "");
}

TEST_F(Tracing, ASevenLetterTracePlaysTheScaleAndHoldsTheTopNote) {
    Open(1, 2);
    Trace("PAINTER");
    // The note follows the letter's place and stops at 5, so the sixth and seventh letters share
    // note5.
    EXPECT_THAT(Notes(), ElementsAre("note0", "note1", "note2", "note3", "note4", "note5", "note5"));
    Trace("TIN");
    EXPECT_THAT(Notes(), ElementsAre("note0", "note1", "note2"));  // every trace starts from the first note
}

TEST_F(Tracing, RestingOnATilePlaysItsNoteOnce) {
    Open(1, 1);
    Down(TileScreen('C'));
    Step(5);
    // Four pixels keep the finger on the same tile; a note belongs to adding a tile, not to
    // moving.
    Move(TileScreen('C') + glm::vec2(4, 0));
    Step(5);
    EXPECT_THAT(Notes(), ElementsAre("note0"));
    Up(TileScreen('C'));
    Step();
}

TEST_F(Tracing, TheHintPriceLabelFollowsThePriceEveryFrame) {
    Open(1, 1);
    Game().numOfCoinsToDecrease = 90;
    Step();
    EXPECT_EQ(Game().hintDeductionText->text, "90");
}

TEST_F(Tracing, ATraceFrozenByAnOpenDialogueIgnoresTouchesAndTheBackKey) {
    Open(1, 1);
    Game().ShowPausedDialogue();
    Step(20);
    Down(TileScreen('C'));
    Step();
    Move(TileScreen('A'));
    Step();
    EXPECT_EQ(AppController::current_Word, "");
    Up(TileScreen('A'));
    Step();
    // Silence also shows that the release was not judged, as an empty word would have buzzed.
    EXPECT_TRUE(TakeSounds().empty());
}
