// The meaning card: a tap on a solved row, or on a found extra word in the bonus dialogue, shows
// the word's senses; a word without a meaning opens nothing. The card covers tracing while open.
#include <gmock/gmock.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "play/MeaningCard.h"
#include "play/WordMeanings.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"

using ::testing::HasSubstr;
using play::MeaningCard;
using shared::AppController;

class Meaning : public PlayFixture {
protected:
    // Finds the row by its object name and returns the screen position of its first child, so a
    // tap lands on a cell of the row.
    glm::vec2 RowScreen(const std::string& word) {
        for (const engine::ObjectRef& row : Game().answersObjList)
            if (row && row->name == word) {
                const glm::vec3 p = row->transform.GetChild(0)->Position();
                return WorldToScreen({p.x, p.y});
            }
        // A fatal assertion cannot be used in a function that returns a value, so a missing row is
        // recorded as a failure and the test goes on with a default point.
        ADD_FAILURE() << "no row " << word;
        return {};
    }
    // A frame runs after the press and another after the release, so the game sees them as
    // separate events.
    void Tap(glm::vec2 at) {
        Down(at);
        Step();
        Up(at);
        Step();
    }
    // Dereferences the instance, so a card must already exist; the tests here open a level first.
    MeaningCard& Card() { return *MeaningCard::instance(); }
};

TEST_F(Meaning, ATapOnASolvedRowOpensItsCardAndTheCloseButtonEndsIt) {
    Open(1, 1);
    Tap(RowScreen("CAT"));
    EXPECT_FALSE(Card().IsOpen());  // not solved yet
    Trace("CAT");
    // A solved word is revealed in timed steps, so a second passes before its row is tapped.
    StepSeconds(1);
    Tap(RowScreen("CAT"));
    ASSERT_TRUE(Card().IsOpen());
    EXPECT_EQ(Card().wordText->text, "CAT");
    EXPECT_THAT(Card().sensesText->text, HasSubstr("1. noun: feline mammal"));
    EXPECT_THAT(Card().sensesText->text, HasSubstr("2. noun: an informal term"));
    EXPECT_FALSE(AppController::canMakeLine);
    Trace("ACT");  // beneath the card nothing is traced
    // Still just CAT. Had the trace gone through the card, ACT would be the second answer found.
    EXPECT_TRUE(Game().myFoundAnswersList.size() == 1);
    Step(20);
    ASSERT_TRUE(Press("CloseMeaningButton"));
    EXPECT_FALSE(Card().IsOpen());
    EXPECT_TRUE(AppController::canMakeLine);
}

TEST_F(Meaning, TheBackKeyClosesTheCardWithoutPausing) {
    Open(1, 1);
    Trace("ACT");
    StepSeconds(1);
    Tap(RowScreen("ACT"));
    ASSERT_TRUE(Card().IsOpen());
    Back();
    EXPECT_FALSE(Card().IsOpen());
    EXPECT_TRUE(AppController::canMakeLine);
    // Frames pass first, so that a pause dialogue opened late by the same key press would be
    // noticed too.
    Step(20);
    EXPECT_FALSE(Game().pauseDialogue->gameObject->transform.Find("Panel")->gameObject->ActiveSelf());
}

TEST_F(Meaning, AWordWithoutAMeaningOpensNoCard) {
    Open(1, 5);  // AND has no meaning in the test asset; SAND neither
    Trace("AND");
    StepSeconds(1);
    Tap(RowScreen("AND"));
    EXPECT_FALSE(Card().IsOpen());
    EXPECT_TRUE(AppController::canMakeLine);
    // Asked directly as well, because the tap above could also open nothing by missing the row.
    // The card itself has to turn the word down.
    EXPECT_FALSE(Card().Open("AND"));
}

TEST_F(Meaning, FoundExtraWordsOpenTheirCardsOverTheBonusDialogue) {
    Open(1, 2);
    Trace("RAIN");
    Trace("NIP");
    ASSERT_TRUE(Press("ExtraWordsButton"));
    Step(20);
    engine::GameObject* list = engine::GameObject::Find("FoundWordsList");
    ASSERT_NE(list, nullptr);
    // Fatal, as the children are fetched by index next.
    ASSERT_EQ(list->transform.ChildCount(), 2u);
    EXPECT_EQ(list->transform.GetChild(0)->gameObject->name, "NIP");  // newest first
    // NIP stays in the list with its button switched off, while the button of RAIN can be pressed
    // below.
    EXPECT_FALSE(list->transform.GetChild(0)->gameObject->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(Press("RAIN"));
    ASSERT_TRUE(Card().IsOpen());
    EXPECT_EQ(Card().wordText->text, "RAIN");
    Step(20);
    ASSERT_TRUE(Press("CloseMeaningButton"));
    EXPECT_FALSE(Card().IsOpen());
    EXPECT_FALSE(AppController::canMakeLine);  // the bonus dialogue is still open
    Step(20);
    ASSERT_TRUE(Press("RAIN"));
    ASSERT_TRUE(Card().IsOpen());
    Back();  // the card on top closes first
    EXPECT_FALSE(Card().IsOpen());
    // Still the trigger that opened the dialogue, so the first back key reached the card alone.
    // The second one closes the dialogue, and only then is tracing allowed again.
    EXPECT_EQ(Game().extraWordsDialogue->LastTrigger(), "Enter");
    Back();
    EXPECT_EQ(Game().extraWordsDialogue->LastTrigger(), "Exit");
    EXPECT_TRUE(AppController::canMakeLine);
}

TEST(WordMeanings, AnInflectedWordFindsItsBaseAndBrokenFieldsAreLeftOut) {
    engine::Resources::SetRoot(LEXO_TEST_DATA_DIR "/play");
    // Meanings stay loaded between lookups, so they are dropped after each change of root;
    // otherwise Find could answer from the previous data.
    play::WordMeanings::Unload();
    const auto cats = play::WordMeanings::Find("CATS");
    ASSERT_TRUE(cats);
    // The size is checked fatally before senses are read by index.
    ASSERT_EQ(cats->senses.size(), 2u);
    EXPECT_EQ(cats->senses[0].baseForm, "cat");
    EXPECT_EQ(cats->senses[0].partOfSpeech, "noun");
    EXPECT_FALSE(play::WordMeanings::Find("BROKEN"));
    EXPECT_FALSE(play::WordMeanings::Find("AND"));
    EXPECT_FALSE(play::WordMeanings::Find("cat"));  // the game looks words up in capitals
    // A single sense is still numbered, in the form "1. verb: strike lightly".
    EXPECT_EQ(play::MeaningCard::SensesText(*play::WordMeanings::Find("TAP")), "1. verb: strike lightly");
    engine::Resources::SetRoot(LEXO_ASSETS_DIR);
    play::WordMeanings::Unload();
    const auto ran = play::WordMeanings::Find("RAN");  // the shipped asset: an irregular past tense
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->senses[0].baseForm, "run");
    EXPECT_EQ(ran->senses[0].partOfSpeech, "verb");
    // Leaves nothing loaded for later tests. The root stays on the shipped assets.
    play::WordMeanings::Unload();
}
