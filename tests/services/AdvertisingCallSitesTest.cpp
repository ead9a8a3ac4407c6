// The play scene's advertising call sites over the real house-ads adapter, played with presses
// on the real buttons: the interstitial requests, the top banner of the dialogues, the rewarded
// videos of the skip and double-bonus buttons, and their listeners.
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"

using engine::PlayerPrefs;
using platform::AdKind;
using shared::AppController;

class AdCallSites : public PlayFixture {
protected:
    AdCallSites() { engine::Application::SetReachabilityOverride(true); }
    ~AdCallSites() override { engine::Application::SetReachabilityOverride(std::nullopt); }

    void Start(std::function<void(platform::HouseAdsSettings&)> tune = {}) {
        ads = InstallHouseAds(std::move(tune));
        Open(1, 1);
        shared::AnalyticsCustomFunc::TakeReported();
    }
    bool InterstitialShowing() const { return ads->IsShowing() && ads->card->Kind() == AdKind::Interstitial; }
    bool TopBannerShown() const {
        return static_cast<platform::HouseBanner*>(ads->Banners.front().banner)->IsShown();
    }
    void CloseInterstitial() {
        StepSeconds(ads->settings.interstitialCloseDelay + 0.1f);
        ASSERT_TRUE(Press("CloseAdvert"));
        Step();
    }
    void Solve() {
        const std::vector<std::string> words = Game().myAnswersList;
        for (const std::string& word : words) Trace(word);
        StepSeconds(2);  // the last reveal, then the dialogue a second later
    }
    // Opens a dialogue with its button and presses its video button, as a player would.
    void AskForAVideo(const char* dialogueButton, const char* videoButton) {
        ASSERT_TRUE(Press(dialogueButton));
        Step(20);
        ASSERT_TRUE(Press(videoButton));
    }
    void WatchTheVideoToItsEnd() {
        ASSERT_TRUE(ads->IsShowing());
        StepSeconds(ads->settings.rewardedVideoSeconds + 0.1f);
        ASSERT_TRUE(Press("CloseAdvert"));
        Step();
    }
    void CloseTheVideoEarly() {
        StepSeconds(2);
        ASSERT_TRUE(Press("CloseAdvert"));
        ASSERT_TRUE(Press("GiveUpReward"));
        Step();
    }

    platform::HouseAdsAdapter* ads = nullptr;
};

// --- interstitials -----------------------------------------------------------------------------

TEST_F(AdCallSites, TheTwentyFirstShuffleOfTheRunShowsAnInterstitial) {
    Start();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Press("ShuffleButton"));
        ASSERT_FALSE(ads->IsShowing()) << "shuffle " << i + 1;
    }
    ASSERT_TRUE(Press("ShuffleButton"));
    EXPECT_TRUE(InterstitialShowing());
}

TEST_F(AdCallSites, OpeningThePauseDialogueShowsAnInterstitialOverTheDialogueAndItsBanner) {
    Start();
    EXPECT_FALSE(TopBannerShown());  // the play scene starts with the top banner hidden
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_TRUE(InterstitialShowing());
    EXPECT_TRUE(TopBannerShown());
    CloseInterstitial();
    ASSERT_TRUE(Press("ResumeButton"));
    EXPECT_FALSE(TopBannerShown());
    EXPECT_TRUE(AppController::canMakeLine);
}

TEST_F(AdCallSites, ReloadingThePlaySceneShowsAnInterstitialThatStaysOverTheNewScene) {
    Start();
    Game().ReloadLevel();
    ASSERT_TRUE(InterstitialShowing());
    StepSeconds(1.5f);  // the fade and the new scene beneath the card
    EXPECT_TRUE(InterstitialShowing());
    CloseInterstitial();
    const std::string word = Game().myAnswersList.front();
    Trace(word);
    EXPECT_EQ(Game().myFoundAnswersList, std::vector<std::string>{word});  // the new scene takes input again
}

TEST_F(AdCallSites, ContinuingAfterACompletedLevelHidesTheBannerAndShowsAnInterstitial) {
    Start();
    Solve();
    EXPECT_TRUE(TopBannerShown());  // the level-complete dialogue shows it
    ASSERT_TRUE(Press("ContinueButton"));
    EXPECT_FALSE(TopBannerShown());
    EXPECT_TRUE(InterstitialShowing());
}

// Each dialogue shows the top banner when it opens and hides it when it closes.
struct DialogueCase {
    const char* open;
    const char* close;
};

class DialogueBanner : public AdCallSites, public ::testing::WithParamInterface<DialogueCase> {};

// Screen y (from the top) of an object's place: a banner's top edge, a button's centre.
float ScreenY(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_TRUE(object) << name;
    return object ? engine::Camera::Main()->WorldToScreenPoint(object->transform.Position()).y : 0;
}

TEST_P(DialogueBanner, ShowsWhileTheDialogueIsOpenBelowTheTopBar) {
    Start();
    ASSERT_TRUE(Press(GetParam().open));
    Step(20);
    EXPECT_TRUE(TopBannerShown());
    for (const char* bar : {"PauseButton", "LevelPill", "CoinPill"})
        EXPECT_GT(ScreenY("BannerTop"), ScreenY(bar) + 58) << bar << " under the banner";
    ASSERT_TRUE(Press(GetParam().close));
    EXPECT_FALSE(TopBannerShown());
}

INSTANTIATE_TEST_SUITE_P(PlayDialogues, DialogueBanner,
                         ::testing::Values(DialogueCase{"SkipButton", "LaterButton"},
                                           DialogueCase{"ExtraWordsButton", "CloseButton"}),
                         [](const auto& info) { return std::string(info.param.open); });

// --- rewarded videos ----------------------------------------------------------------------------

TEST_F(AdCallSites, ASkipVideoWatchedToItsEndCompletesTheLevelOnce) {
    Start();
    AskForAVideo("SkipButton", "WatchButton");
    WatchTheVideoToItsEnd();
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    // A press while the skip dialogue is still closing starts no second video, which would
    // have nothing left to skip.
    ASSERT_TRUE(Press("WatchButton"));
    EXPECT_FALSE(ads->IsShowing());
    StepSeconds(2);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 2);
}

TEST_F(AdCallSites, ASkipVideoClosedEarlySkipsNothingNowOrOnALaterVideoFromElsewhere) {
    Start();
    AskForAVideo("SkipButton", "WatchButton");
    CloseTheVideoEarly();
    EXPECT_FALSE(AppController::levelComplete);
    // A video started by another call site (the daily gift's extra spin asks the adapter directly)
    // pays only its own button.
    ads->ShowRewardedVideo();
    WatchTheVideoToItsEnd();
    StepSeconds(1);
    EXPECT_FALSE(AppController::levelComplete);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 1);
}

TEST_F(AdCallSites, WithNoVideoToShowTheSkipShowsTheNoVideoNotice) {
    Start([](platform::HouseAdsSettings& s) {
        for (AdKind kind : {AdKind::RewardedVideo, AdKind::RewardedInterstitial})
            for (auto& rule : s.loading[platform::HouseAdsSettings::Index(kind)]) rule.fillChance = 0;
    });
    AskForAVideo("SkipButton", "WatchButton");
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_TRUE(Game().noVideoDialogue->ActiveSelf());
}

TEST_F(AdCallSites, ADoubleBonusVideoPaysTwoHundredOnceWhenWatchedToItsEnd) {
    PlayerPrefs::SetInt("ExtraWords", 10);
    Start();
    AskForAVideo("ExtraWordsButton", "DoubleButton");
    EXPECT_THAT(shared::AnalyticsCustomFunc::TakeReported(),
                ::testing::Contains(::testing::Field(&shared::AnalyticsCustomFunc::Reported::value, "Rewarded")));
    WatchTheVideoToItsEnd();
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("ExtraWords"), 0);
    ads->ShowRewardedVideo();
    WatchTheVideoToItsEnd();
    EXPECT_EQ(Coins(), 700);
}

TEST_F(AdCallSites, AListenerOfAPlaySceneThatWasLeftNeverRuns) {
    PlayerPrefs::SetInt("ExtraWords", 10);
    Start();
    AskForAVideo("ExtraWordsButton", "DoubleButton");
    ASSERT_TRUE(ads->IsShowing());
    engine->scenes.LoadScene("GamePlay");  // the scene is replaced while the video plays
    Step(2);
    WatchTheVideoToItsEnd();
    StepSeconds(1);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("ExtraWords"), 10);
}
