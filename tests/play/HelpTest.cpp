// Hints and shuffles.
#include <gmock/gmock.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"
#include "support/TestAdsAdapter.h"

using shared::AppController;

// Buys hints and shuffles by calling the game controller directly, then steps frames and reads
// back coins, price and hidden letters. A hint's price drains over about half a second, and
// another hint asked for meanwhile is ignored, so the tests step past the drain before they
// compare totals or buy again.
class Help : public PlayFixture {
protected:
    // The list shrinks by one for a bought letter and by a whole row's letters for a found word,
    // so differences in its size count reveals.
    int HiddenLetters() { return static_cast<int>(Game().hintList.size()); }
};

TEST_F(Help, AHintIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    for (const Case c : {Case{60, true, 0}, Case{59, false, 59}}) {
        SCOPED_TRACE(c.coins);
        NewRun();  // a store of its own: the same level opened again would come back with its letter bought
        Open(1, 2, c.coins);
        const int hidden = HiddenLetters();
        Game().ShowHint();
        Step(40);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(HiddenLetters(), c.bought ? hidden - 1 : hidden);
        // The price rises by 10 only on a purchase; a refused hint leaves it at 60.
        EXPECT_EQ(Game().numOfCoinsToDecrease, c.bought ? 70 : 60);
    }
}

TEST_F(Help, TwoHintsCost60Then70AndTheSecondWaitsForTheDrain) {
    Open(1, 2, 500);
    Game().ShowHint();  // outside a frame, like a click before the frame's steps
    EXPECT_EQ(Coins(), 498);  // the first payment at once
    // The click paid 2 coins and these 29 frames pay 2 each: 30 x 2 = 60, so 500 becomes 440.
    Step(29);
    EXPECT_EQ(Coins(), 440);
    EXPECT_FALSE(Game().hintReadytoBeClicked);
    Game().ShowHint();  // still draining: ignored
    Step();
    EXPECT_EQ(Game().numOfCoinsToDecrease, 70);  // the 31st frame closes the drain
    EXPECT_TRUE(Game().hintReadytoBeClicked);
    EXPECT_EQ(Game().hintDeductionText->text, "70");
    const int hidden = HiddenLetters();
    Game().ShowHint();
    Step(40);
    EXPECT_EQ(Coins(), 370);
    EXPECT_EQ(HiddenLetters(), hidden - 1);
}

TEST_F(Help, AHintHidesTheCellsCoinMarkerSoTheWordPaysOneCoinLess) {
    Open(1, 1, 100);
    // Switches on the coin marker of every cell, so the count below does not depend on which rows
    // drew coins.
    for (const engine::ObjectRef& row : Game().answersObjList)
        for (engine::Transform* cell : row->transform.Children()) cell->GetChild(1)->gameObject->SetActive(true);
    Game().ShowHint();
    Step(40);
    int markers = 0, shownWithMarker = 0;
    for (const engine::ObjectRef& row : Game().answersObjList)
        for (engine::Transform* cell : row->transform.Children()) {
            const bool shown = cell->GetChild(0)->gameObject->ActiveSelf();
            const bool marker = cell->GetChild(1)->gameObject->ActiveSelf();
            markers += marker;
            shownWithMarker += shown && marker;
        }
    // The level has 6 cells and the hint showed one letter, which leaves 5 markers.
    EXPECT_EQ(markers, 5);
    EXPECT_EQ(shownWithMarker, 0);
}

TEST_F(Help, RevealingTheLastLetterByHintCompletesTheLevel) {
    Open(1, 1, 1000);
    for (int i = 0; i < 6; ++i) {
        Game().ShowHint();
        // Later hints cost more and drain longer, so the wait grows from 40 to 90 frames; too
        // short a wait would lose the next hint.
        Step(40 + 10 * i);
    }
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_TRUE(Game().hintList.empty());
    const int coins = Coins();
    Game().ShowHint();  // nothing is left to buy
    Step(60);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(Help, EveryTwentyFirstShuffleOfARunAsksForAnInterstitial) {
    engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    Open(1, 2);
    auto* adapter = static_cast<TestAdsAdapter*>(platform::AdvertisingAdapter::Instance());
    // Drops what opening the scene reported, so the count at the end covers the shuffles alone.
    shared::AnalyticsCustomFunc::TakeReported();
    for (int i = 0; i < 20; ++i) {
        Game().ShuffleGivenWords();
        Step();
    }
    EXPECT_EQ(adapter->interstitialsShown, 0);
    Open(1, 2);  // a later play scene of the same run keeps counting
    Game().ShuffleGivenWords();
    Step();
    EXPECT_EQ(adapter->interstitialsShown, 1);
    // Each shuffle takes one off this counter; the one that shows the advert sets it back to 20.
    EXPECT_EQ(play::GameController::shuffleWordAdCount, 20);
    int adShown = 0;
    for (const auto& e : shared::AnalyticsCustomFunc::TakeReported()) adShown += e.key == "AdShown";
    EXPECT_EQ(adShown, 2);  // the shuffle's own report and the front's
    // One tile for each of the wheel's 7 letters: the old tiles are gone after the shuffle.
    EXPECT_EQ(Game().centerOfGivenWord->ChildCount(), 7u);
}
