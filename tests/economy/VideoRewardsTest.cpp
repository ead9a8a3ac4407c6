// Rewarded videos: the dispatcher that pays what the reward flags name, the play scene's
// video-for-coins dialogue, the video offer panel and its counters, and videos that end unpaid.
#include <algorithm>

#include "economy/VideoShop.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "support/EngineFixture.h"
#include "support/RewardFixture.h"

using economy::VideoShop;
using engine::PlayerPrefs;
using shared::AppController;

// --- the offer table ---------------------------------------------------------------------------

struct OfferCase {
    // The size of the offer is also its name in the store: offer 10 counts under the key "10".
    int currentVideoCounter;
    int keyBefore;  // under the key named by the offer
    int keyAfter;
    // The bonus alone, without the 50 coins that each offer video pays through the coins flag.
    int coinsPaid;
};

class OfferCount : public EngineFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferCount, CountsUpThenPaysOnTheLastVideoAndStartsAgain) {
    const OfferCase& c = GetParam();
    // Statics keep their values from one test to the next, so both are set before the call.
    VideoShop::currentVideoCounter = c.currentVideoCounter;
    AppController::updateCoins = false;
    const std::string key = std::to_string(c.currentVideoCounter);
    PlayerPrefs::SetInt(key, c.keyBefore);
    MyFunctions::MyPrefsValues::SetCoins(40);
    VideoShop::GiveReward();
    EXPECT_EQ(PlayerPrefs::GetInt(key), c.keyAfter);
    EXPECT_EQ(MyFunctions::MyPrefsValues::GetCoins(), 40 + c.coinsPaid);
    // updateCoins is raised only when the balance changed; a video that merely counts leaves it
    // down.
    EXPECT_EQ(AppController::updateCoins, c.coinsPaid > 0);
}

// In offer 10 with 9 counted, the tenth video pays 250 and the count returns to 0; with 3 counted
// it goes to 4 and pays nothing. With no offer chosen, the key "0" keeps its 3.
INSTANTIATE_TEST_SUITE_P(Offers, OfferCount,
                         ::testing::Values(OfferCase{10, 9, 0, 250}, OfferCase{10, 3, 4, 0}, OfferCase{5, 4, 0, 100},
                                           OfferCase{15, 14, 0, 500}, OfferCase{20, 19, 0, 750},
                                           OfferCase{30, 29, 0, 1000}, OfferCase{30, 0, 1, 0},
                                           OfferCase{0, 3, 3, 0}));  // no offer chosen yet in this run

// --- scenes ---------------------------------------------------------------------------------

class VideoRewards : public RewardFixture {
protected:
    // Looks at root objects only, so a coin placed under a canvas would not be counted.
    int FlyingCoins() const {
        int n = 0;
        for (const engine::GameObject* root : engine->world.Roots())
            n += root->name == "Coin" && root->ActiveInHierarchy();
        return n;
    }
    bool CoinsDialogueOpen() const {
        return Game().watchVideoToGetCoinsDialogue->gameObject->transform.Find("Panel")->gameObject->ActiveSelf();
    }
    void OpenShop() {  // the menu's coin counter
        // In the play scene a button of the same name opens the coins dialogue instead, so this
        // helper is for the menu.
        ASSERT_TRUE(Press("CoinPill"));
        Step(20);
    }
    std::string MenuBalance() const {
        return engine::GameObject::Find("CoinsText")->GetComponent<engine::Text>()->text;
    }
    std::string CounterLabel(const std::string& offer) const {
        // Each row is named after its size and holds a label named with the bare number. The
        // lookups are not checked, so pass a size the panel really offers.
        engine::Transform* row = engine::GameObject::Find("VideoShopPanel")->transform.Find("Panel/Card/Offer" + offer);
        return row->Find(offer)->gameObject->GetComponent<engine::Text>()->text;
    }
    // Call from the menu. The way through the play scene makes the menu build its objects again.
    void LeaveAndComeBack() {
        ASSERT_TRUE(Press("PlayButton"));
        StepSeconds(1.5f);
        GoHome();
    }
};

TEST_F(VideoRewards, AVideoWatchedForCoinsPaysFiftyWithFlyingCoinsAndALateLabel) {
    Open(1, 1, 100);
    TakeEvents();
    ASSERT_TRUE(Press("CoinPill"));
    Step(20);
    EXPECT_TRUE(CoinsDialogueOpen());
    // Drawing on the letter wheel is blocked while the dialogue is open, and must be allowed again
    // once it has closed.
    EXPECT_FALSE(AppController::canMakeLine);
    ASSERT_TRUE(Press("WatchButton"));
    EXPECT_TRUE(AppController::isFromInAppVideo);
    WatchVideo();
    EXPECT_EQ(Coins(), 150);
    EXPECT_FALSE(AppController::isFromInAppVideo);
    EXPECT_EQ(FlyingCoins(), 30);
    // The balance is already 150 while the label still shows 100; the label follows between 2.2
    // and 2.3 s after the video.
    EXPECT_EQ(Game().coinsText->text, "100");
    StepSeconds(2.2f);
    EXPECT_EQ(Game().coinsText->text, "100");
    StepSeconds(0.1f);
    EXPECT_EQ(Game().coinsText->text, "150");
    EXPECT_FALSE(CoinsDialogueOpen());
    EXPECT_TRUE(AppController::canMakeLine);
    const std::vector<std::string> events = TakeEvents();
    // Nobody pressed LaterButton, yet "VideoShop/Later" is sent: the dialogue closing after the
    // payment reports itself the same way.
    EXPECT_EQ(events, (std::vector<std::string>{"VideoShop/WatchedVideo", "AdShown/Rewarded", "VideoShop/Later"}));
}

TEST_F(VideoRewards, WithoutANetworkOrAVideoTheCoinsOfferShowsItsNoticeAndSetsNoFlag) {
    Open(1, 1);
    Game().OpenVideoToGetCoinsDialogue();
    engine::Application::SetReachabilityOverride(false);
    engine::Debug::BeginCapture();
    Game().WatchVideoToGetCoins();
    EXPECT_TRUE(engine::Debug::Contains("Error. Check internet connection!"));
    engine::Debug::EndCapture();
    EXPECT_TRUE(Game().noInternetDialogue->ActiveSelf());
    engine::Application::SetReachabilityOverride(true);
    SetVideoFill(false);
    Game().WatchVideoToGetCoins();
    EXPECT_TRUE(Game().noVideoDialogue->ActiveSelf());
    // A flag left up by either refusal would add 50 coins to the next video, whatever that one was
    // watched for.
    EXPECT_FALSE(AppController::isFromInAppVideo);
    EXPECT_FALSE(VideoShowing());
}

// A coins video given up, then a skip video watched: the one video pays only the skip.
TEST_F(VideoRewards, AVideoClosedEarlyLeavesNoFlagToPayOnTheNextVideo) {
    Open(1, 1, 100);
    ASSERT_TRUE(Press("CoinPill"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    CloseVideoEarly();
    EXPECT_FALSE(AppController::isFromInAppVideo);
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(Press("LaterButton"));
    Step(20);
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    WatchVideo();
    EXPECT_TRUE(AppController::levelComplete);
    // Had the coins flag survived the closed video, the skip video would have brought the balance
    // to 150.
    EXPECT_EQ(Coins(), 100);
}

// A skip video given up, then a coins video watched: the skip's listener went with its video.
TEST_F(VideoRewards, ASkipVideoClosedEarlyNeverSkipsOnALaterVideo) {
    Open(1, 1, 100);
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    CloseVideoEarly();
    ASSERT_TRUE(Press("LaterButton"));
    Step(20);
    ASSERT_TRUE(Press("CoinPill"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    WatchVideo();
    // The second video pays its 50 coins and nothing else; a leftover skip listener would have
    // completed the level here.
    EXPECT_FALSE(AppController::levelComplete);
    EXPECT_EQ(Coins(), 150);
}

TEST_F(VideoRewards, TheCoinCounterLeadsOnToTheOfferPanel) {
    Open(1, 1, 100);
    ASSERT_TRUE(Press("CoinPill"));
    Step(20);
    ASSERT_TRUE(Press("MoreOffersButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton10"));
    WatchVideo();
    // The first of ten videos only counts, so the balance grows by the 50 for the video, from 100
    // to 150, with no bonus.
    EXPECT_EQ(Pref("10"), 1);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(FlyingCoins(), 30);
    EXPECT_FALSE(AppController::canMakeLine);  // the panel still covers the wheel
    ASSERT_TRUE(Press("DoneButton"));
    EXPECT_TRUE(AppController::canMakeLine);
}

TEST_F(VideoRewards, OfferVideosFromTheMenuCountAndPayTheirBonus) {
    MyFunctions::MyPrefsValues::SetCoins(0);
    OpenMenu();
    OpenShop();
    EXPECT_EQ(CounterLabel("5"), "x5");
    for (int video = 1; video <= 5; ++video) {
        ASSERT_TRUE(Press("WatchButton5"));
        WatchVideo();
        // Gives the panel a frame to bring its labels up to date before they are read.
        Step();
        if (video == 3) {
            // The label shows what is left, 5 - 3 = 2.
            EXPECT_EQ(CounterLabel("5"), "x2");
        }
    }
    EXPECT_EQ(Pref("5"), 0);
    // Five videos at 50 each and the bonus of 100 for the full offer make 350.
    EXPECT_EQ(Coins(), 5 * 50 + 100);
    EXPECT_EQ(CounterLabel("5"), "x5");
    EXPECT_EQ(MenuBalance(), "350");
    EXPECT_FALSE(AppController::isFromInAppVideo);
}

TEST_F(VideoRewards, ACounterLabelShowsTheVideosStillToWatch) {
    // 15 - 14 leaves one video. Nothing is stored under "30", so that label shows the full size.
    PlayerPrefs::SetInt("15", 14);
    OpenMenu();
    OpenShop();
    EXPECT_EQ(CounterLabel("15"), "x1");
    EXPECT_EQ(CounterLabel("30"), "x30");
}

TEST_F(VideoRewards, AFullOfferOnlyRemembersItsSizeAndChecksNothingElse) {
    // Written by hand, because GiveReward sets the count back to 0 on the fifth video and never
    // leaves a 5 behind.
    PlayerPrefs::SetInt("5", 5);
    OpenMenu();
    OpenShop();
    // With the network gone, a missing notice shows that the press stopped before the connection
    // was checked.
    engine::Application::SetReachabilityOverride(false);
    ASSERT_TRUE(Press("WatchButton5"));
    EXPECT_EQ(VideoShop::currentVideoCounter, 5);
    EXPECT_FALSE(Shown("OverlayCanvas/NoInternetDialogue"));
    EXPECT_FALSE(VideoShowing());
    EXPECT_FALSE(AppController::isFromInAppVideo);
}

TEST_F(VideoRewards, AnOfferVideoGivenUpCountsNothingThenOrLater) {
    OpenMenu();
    OpenShop();
    ASSERT_TRUE(Press("WatchButton5"));
    CloseVideoEarly();
    EXPECT_EQ(Pref("5"), 0);
    ASSERT_TRUE(Press("CloseButton"));
    Step();
    // A later video from the reward timer's offer counts nowhere in the shop.
    PlayerPrefs::SetInt("IsFirstTimeGame", 1);
    economy::TimerScript::isTimerOn = true;
    Timer().WatchAddToOpenQuest();
    WatchVideo();
    // The abandoned press had picked offer 5, so a timer video that wrongly counted in the shop
    // would show under this key.
    EXPECT_EQ(Pref("5"), 0);
}

// Each visit to the menu builds its objects anew; their listeners go with them, so after the
// events have run (which drops the listeners of objects gone) the counts are as after one visit.
TEST_F(VideoRewards, MenuVisitsNeverStackListeners) {
    MyFunctions::MyPrefsValues::SetCoins(0);
    // One round pays an offer video and then asks for a video when there is none, so both events
    // run once and drop the listeners of destroyed objects. An ASSERT that fails in here leaves
    // only the lambda.
    auto watchAnOfferVideoThenFindNone = [&] {
        OpenShop();
        ASSERT_TRUE(Press("WatchButton20"));
        WatchVideo();
        SetVideoFill(false);
        adapter->ShowRewardedVideo();
        SetVideoFill(true);
        ASSERT_TRUE(Press("CloseButton"));
    };
    OpenMenu();
    watchAnOfferVideoThenFindNone();
    // The baseline is taken after a round, not before it, so that both readings follow the same
    // clearing out.
    const std::size_t rewardListeners = adapter->OnRewardedVideoCompleted.ListenerCount();
    const std::size_t noVideoListeners = adapter->OnNoVideoAvailble.ListenerCount();
    LeaveAndComeBack();
    LeaveAndComeBack();
    // Capture starts after the first round, so its "shown no video" line is not counted with the
    // second's.
    engine::Debug::BeginCapture();
    watchAnOfferVideoThenFindNone();
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    EXPECT_EQ(adapter->OnRewardedVideoCompleted.ListenerCount(), rewardListeners);
    EXPECT_EQ(adapter->OnNoVideoAvailble.ListenerCount(), noVideoListeners);
    // One line for one failed request: a listener left from an earlier visit would log it again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "shown no video"), 1);
    // Two rounds, one video each: a count of 2 and 2 * 50 = 100 coins. Stacked listeners would
    // push both higher.
    EXPECT_EQ(Pref("20"), 2);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(VideoRewards, OneVideoServesEveryFlagThatIsSet) {
    OpenMenu();
    OpenShop();  // the offers, once opened, pay the coins flag in the menu
    headless->QueueBack();
    Step();
    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    Panel()->ExtraSpinBttn();  // the panel asks for a video; a coins flag is also left set
    // Set by hand so that two flags stand at once; the single video must pay 50 for this one and
    // the spin for the panel's.
    AppController::isFromInAppVideo = true;
    const int before = Coins();
    WatchVideo();
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_TRUE(Panel()->spinBttn->ActiveSelf());  // the extra spin was granted by the same video
}

TEST_F(VideoRewards, TheTimersVideoOpensTheRewardAtOnce) {
    PlayerPrefs::SetInt("IsFirstTimeGame", 1);
    // 600 s into the period the gift is not ready, so the press below leads to the video offer and
    // not to the reward.
    MyFunctions::MyPrefsValues::SetCurrentTimerArm(600);
    OpenMenu();
    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    EXPECT_TRUE(economy::TimerScript::isFromMainMenu);
    EXPECT_FALSE(Timer().actionOnVideoNotReady.has_value());
    WatchVideo();
    EXPECT_TRUE(Shown("DialogueCanvas/DailyRewardDialogue"));
    // The video grants the free spin although most of the period is still to run.
    EXPECT_EQ(Pref("CanSpin"), 1);
    EXPECT_FALSE(economy::TimerScript::isFromMainMenu);
}

TEST_F(VideoRewards, TheTimersVideoGivenUpOpensNothingNowOrOnALaterVideo) {
    PlayerPrefs::SetInt("IsFirstTimeGame", 1);
    MyFunctions::MyPrefsValues::SetCurrentTimerArm(600);
    OpenMenu();
    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    CloseVideoEarly();
    // The flag must fall with the closed video, or the shop video watched below would open the
    // reward.
    EXPECT_FALSE(economy::TimerScript::isFromMainMenu);
    OpenShop();
    ASSERT_TRUE(Press("WatchButton5"));
    WatchVideo();
    EXPECT_FALSE(Shown("DialogueCanvas/DailyRewardDialogue"));
}

TEST_F(VideoRewards, TheBackKeyClosesTheOffersWhereverTheyAreOpen) {
    OpenMenu();
    OpenShop();
    headless->QueueBack();
    Step();
    // The key closes the panel and goes no further, so the menu does not quit.
    EXPECT_FALSE(Shown("DialogueCanvas/VideoShopPanel"));
    EXPECT_FALSE(engine->QuitRequested());
    Open(1, 1);
    ASSERT_TRUE(Press("CoinPill"));
    Step(20);
    headless->QueueBack();
    Step(20);
    EXPECT_FALSE(CoinsDialogueOpen());
    EXPECT_TRUE(AppController::canMakeLine);
    ASSERT_TRUE(Press("CoinPill"));
    Step(20);
    ASSERT_TRUE(Press("MoreOffersButton"));
    Step(20);
    headless->QueueBack();
    Step(20);
    EXPECT_FALSE(Shown("DialogueCanvas/VideoShopPanel"));
    // One press of the key clears everything that covered the play scene, so drawing is allowed
    // again.
    EXPECT_TRUE(AppController::canMakeLine);
    // The play scene must not also take the key as a request to pause.
    EXPECT_NE(Game().pauseDialogue->LastTrigger(), "Open");
}
