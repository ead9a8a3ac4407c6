// The extra-words bonus dialogue and its two claims.
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"
#include "support/TestAdsAdapter.h"

using play::GameController;
using shared::AppController;

// Presses the bonus dialogue's buttons in the opened play scene and checks what follows for the
// coins and the stored "ExtraWords" count. That count is stored before the scene opens, because
// the bar is filled from it. The double claim waits for a video, which the tests end themselves
// through the adapter, so a second request or a closed dialogue can come before that end.
class Bonus : public PlayFixture {
protected:
    // The reachability override outlives a test, so it is set here to be independent of the
    // machine's network and given back in TearDown.
    void SetUp() override {
        adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
        engine::Application::SetReachabilityOverride(true);
    }
    void TearDown() override { engine::Application::SetReachabilityOverride(std::nullopt); }
    // A failed ASSERT leaves just this helper; the calling test runs on.
    void OpenWithFullBar(int coins) {
        engine::PlayerPrefs::SetInt("ExtraWords", 10);
        Open(1, 2, coins);
        ASSERT_TRUE(Press("ExtraWordsButton"));
        Step(20);
    }
    TestAdsAdapter* adapter = nullptr;
};

TEST_F(Bonus, TheDialogueShowsTheCountAndEnablesTheClaimsOnlyWhenFull) {
    engine::PlayerPrefs::SetInt("ExtraWords", 3);
    Open(1, 2);
    ASSERT_TRUE(Press("ExtraWordsButton"));
    EXPECT_FALSE(AppController::canMakeLine);
    EXPECT_EQ(Game().numOfExtraWrdsText->text, "3/10");
    EXPECT_FLOAT_EQ(Game().extraWordsSlider->Value(), 0.3f);
    EXPECT_FALSE(Game().claimRewardBtn->interactable);
    EXPECT_FALSE(Game().claimDoubleBtn->interactable);
    Step(20);
    // A refused press passes, and so does one that pays nothing; it fails when the press lands and
    // the balance is no longer 500.
    EXPECT_FALSE(Press("ClaimButton") && Coins() != 500);
    Game().HideExtraWordsDialogue();
    EXPECT_TRUE(AppController::canMakeLine);
}

TEST_F(Bonus, ClaimingAFullBarPaysExactly100AndEmptiesIt) {
    OpenWithFullBar(50);
    ASSERT_TRUE(Press("ClaimButton"));
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraWords"), 0);
    EXPECT_EQ(GameController::currentExtraWordsMade, 0);
    EXPECT_FALSE(Game().extraWordNotificationDot->ActiveSelf());
    EXPECT_EQ(Game().numOfExtraWrdsText->text, "0/10");
    StepSeconds(2.5f);
    EXPECT_EQ(Game().coinsText->text, "150");  // the label follows once the coins have flown
    // Checked again after the flight: the animation must not pay a second time.
    EXPECT_EQ(Coins(), 150);
}

TEST_F(Bonus, AWatchedVideoPaysTheDoubleClaimExactlyOnceHoweverOftenItWasAskedFor) {
    OpenWithFullBar(50);
    ASSERT_TRUE(Press("DoubleButton"));
    ASSERT_TRUE(Press("DoubleButton"));  // the player asked twice before the video ended
    EXPECT_EQ(adapter->videosShown, 2);
    adapter->WatchToTheEnd();
    // 50 + 200 once; paying both requests would give 450.
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraWords"), 0);
    adapter->WatchToTheEnd();  // a later video, started anywhere, pays nothing more here
    EXPECT_EQ(Coins(), 250);
}

TEST_F(Bonus, ClosingTheDialogueEndsItsPendingVideoReward) {
    OpenWithFullBar(50);
    ASSERT_TRUE(Press("DoubleButton"));
    ASSERT_TRUE(Press("CloseButton"));
    // The reward is dropped, not the bar: the count stays at 10 and can still be claimed.
    adapter->WatchToTheEnd();
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraWords"), 10);
}

TEST_F(Bonus, WithoutNetworkOrVideoTheRightNoticeShowsAndNothingChanges) {
    OpenWithFullBar(50);
    engine::Application::SetReachabilityOverride(false);
    ASSERT_TRUE(Press("DoubleButton"));
    EXPECT_TRUE(Game().noInternetDialogue->ActiveSelf());
    // Back online, the next press gets past the network notice and meets the missing video.
    engine::Application::SetReachabilityOverride(true);
    adapter->videoAvailable = false;
    ASSERT_TRUE(Press("DoubleButton"));
    EXPECT_TRUE(Game().noVideoDialogue->ActiveSelf());
    EXPECT_EQ(adapter->videosShown, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraWords"), 10);
    StepSeconds(3);
    EXPECT_FALSE(Game().noVideoDialogue->ActiveSelf());  // notices go away by themselves
}
