// The advertising front over the real house-ads adapter in the play scene: the interstitial
// pacing rule and banners by position; without an adapter every request does nothing.
#include "engine/GameObject.h"
#include "services/AdsManager.h"
#include "services/AnalyticsCustomFunc.h"
#include "support/EngineFixture.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"

using platform::BannerPos;

// Drives the front's interstitial and banner calls and checks both what reaches the screen and
// what is reported. Start installs the adapter, then opens the play scene and only then fetches
// the front, so a tuned fill rule or banner list is in force before the scene runs. Request and
// BannerAt go through the pointers that Start sets, so a test calls Start before either. Time
// passes in frames, 60 to the second. The last test builds a bare engine of its own instead.
class AdsFront : public PlayFixture {
protected:
    void Start(std::function<void(platform::HouseAdsSettings&)> tune = {}) {
        ads = InstallHouseAds(std::move(tune));
        Open(1, 1);
        front = services::AdsManager::Instance();
        // Opening the scene files reports of its own; draining them here leaves AdShownReports to
        // count only what the test causes.
        services::AnalyticsCustomFunc::TakeReported();
    }
    int AdShownReports() {
        int n = 0;
        // Taking the reports empties the list, so a second call counts only what came after the
        // first; reports with other keys are dropped along with it.
        for (const auto& e : services::AnalyticsCustomFunc::TakeReported()) n += e.key == "AdShown";
        return n;
    }
    // Asks for an interstitial; true when the adapter put one on screen (closed again at once).
    bool Request() {
        front->ShowPacedInterstitial();
        const bool shown = ads->IsShowing();
        // Without this the card would stay up, and a later request that is refused would still
        // find it showing and return true.
        if (shown) ads->card->CloseEarly();
        return shown;
    }
    platform::HouseBanner* BannerAt(std::size_t index) const {
        return static_cast<platform::HouseBanner*>(ads->Banners.at(index).banner);
    }

    platform::HouseAdsAdapter* ads = nullptr;
    services::AdsManager* front = nullptr;
};

TEST_F(AdsFront, ASecondInterstitialWithinThePauseIsDroppedAndReportsNothing) {
    Start();
    EXPECT_TRUE(Request());
    EXPECT_EQ(AdShownReports(), 1);
    // Sixty frames are 1 s, well inside the 3 s pause that the first request began.
    Step(60);
    EXPECT_FALSE(Request());
    EXPECT_EQ(AdShownReports(), 0);
}

TEST_F(AdsFront, TheCountdownGivesWayOneFrameAfterItRunsOut) {
    Start();
    EXPECT_TRUE(Request());
    Step(180);  // 3 s: the countdown reaches 0 in the last of these frames
    // Refused although the countdown stands at 0, since the front turns ready one frame later. The
    // refusal starts no new pause, or the request after the next frame would fail too.
    EXPECT_FALSE(Request());
    Step();
    EXPECT_TRUE(Request());
}

TEST_F(AdsFront, ARequestWithNothingLoadedStillStartsThePause) {
    Start([](platform::HouseAdsSettings& s) {
        for (auto& rule : s.loading[platform::HouseAdsSettings::Index(platform::AdKind::Interstitial)]) rule.fillChance = 0;
    });
    EXPECT_FALSE(Request());
    // The report follows from the request passing the pacing rule, not from an ad appearing, so
    // there is one although nothing was shown.
    EXPECT_EQ(AdShownReports(), 1);
    EXPECT_FALSE(front->isAdReady);
}

TEST_F(AdsFront, OnlyTheFirstOfTwoTopBannersShows) {
    Start([](platform::HouseAdsSettings& s) {
        s.banners = {{BannerPos::Bottom}, {BannerPos::Top}, {BannerPos::Top}};
    });
    play::GameController::isGameplay = false;
    front->ShowSingleBanner(BannerPos::Top);
    front->ShowSingleBanner(BannerPos::TopLeft);  // no banner there: nothing happens
    EXPECT_FALSE(BannerAt(0)->IsShown());
    EXPECT_TRUE(BannerAt(1)->IsShown());
    EXPECT_FALSE(BannerAt(2)->IsShown());
    front->HideSingleBanner(BannerPos::Top);
    EXPECT_FALSE(BannerAt(1)->IsShown());
}

TEST_F(AdsFront, AllBannersShowHideAndGoInListOrder) {
    Start();
    play::GameController::isGameplay = false;
    front->ShowBannerAll();
    for (std::size_t i = 0; i < ads->Banners.size(); ++i) EXPECT_TRUE(BannerAt(i)->IsShown()) << i;
    front->ShowBigBannnerAll();
    EXPECT_TRUE(static_cast<platform::HouseBanner*>(ads->BigBanners.front().banner)->IsShown());
    front->HideBannerAll();
    for (std::size_t i = 0; i < ads->Banners.size(); ++i) EXPECT_FALSE(BannerAt(i)->IsShown()) << i;
    front->DestroyAllBanners();
    front->ShowBannerAll();
    Step();
    for (std::size_t i = 0; i < ads->Banners.size(); ++i) EXPECT_FALSE(BannerAt(i)->IsShown()) << i;
}

TEST_F(AdsFront, RewardedAvailabilityFollowsTheRewardedInterstitialTiers) {
    Start([](platform::HouseAdsSettings& s) {
        for (auto& rule : s.loading[platform::HouseAdsSettings::Index(platform::AdKind::RewardedInterstitial)])
            rule.fillChance = 0;
    });
    EXPECT_TRUE(front->IsInterstitialAvailable());
    EXPECT_TRUE(ads->IsVideoAvailable());    // the videos fill
    EXPECT_FALSE(front->IsRewardedAvailable());  // the front asks only about rewarded interstitials
    // The fill chance goes from 0 to 1 while the scene runs, and the ten frames after it give the
    // adapter time to load again.
    ads->SetRule(platform::AdKind::RewardedInterstitial, std::nullopt, std::nullopt, 1.0f);
    Step(10);
    EXPECT_TRUE(front->IsRewardedAvailable());
}

TEST(AdsFrontWithoutAdapter, DoesNothingAndAnswersFalse) {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    auto* front = engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
    front->ShowPacedInterstitial();
    front->ShowSingleBanner(BannerPos::Top);
    front->ShowRewardedVideo();
    // With no adapter the request starts no pause, unlike a request to an adapter that has nothing
    // loaded, which leaves isAdReady false.
    EXPECT_TRUE(front->isAdReady);
    EXPECT_FALSE(front->IsInterstitialAvailable());
    EXPECT_FALSE(front->IsRewardedAvailable());
}
