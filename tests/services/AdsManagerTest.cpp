// The advertising front over the real house-ads adapter in the play scene: the interstitial
// pacing rule and banners by position; without an adapter every request does nothing. Then the
// reward dispatcher over payers of the tests' own.
#include <gmock/gmock.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "services/AdsManager.h"
#include "shared/AnalyticsCustomFunc.h"
#include "support/EngineFixture.h"
#include "support/HouseAds.h"
#include "support/InterfaceKit.h"
#include "support/PlayFixture.h"

using platform::BannerPos;

class AdsFront : public PlayFixture {
protected:
    void Start(std::function<void(platform::HouseAdsSettings&)> tune = {}) {
        ads = InstallHouseAds(std::move(tune));
        Open(1, 1);
        front = services::AdsManager::Instance();
        shared::AnalyticsCustomFunc::TakeReported();
    }
    int AdShownReports() {
        int n = 0;
        for (const auto& e : shared::AnalyticsCustomFunc::TakeReported()) n += e.key == "AdShown";
        return n;
    }
    // Asks for an interstitial; true when the adapter put one on screen (closed again at once).
    bool Request() {
        front->ShowPacedInterstitial();
        const bool shown = ads->IsShowing();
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

// Asks for an interstitial from a frame's per-frame or late step, when armed.
class FrameRequester : public engine::Behaviour {
public:
    bool armed = false, late = false;
    void Update() override { if (!late) Ask(); }
    void LateUpdate() override { if (late) Ask(); }

private:
    void Ask() {
        if (armed) services::AdsManager::Instance()->ShowPacedInterstitial();
        armed = false;
    }
};

// A request as the game makes it, inside a frame: from a real press of the pause button (its
// click comes before the frame's routines), from a per-frame step (also before them) or from a
// late step (after them). In the frame the countdown runs out a request is still dropped; in
// the next frame it is shown, wherever it comes from.
TEST_F(AdsFront, ARequestInTheFrameAfterTheCountdownRanOutIsShownWhereverItComesFrom) {
    enum class From { Press, Step, LateStep };
    struct Case {
        const char* name;
        From from;
        bool inNextFrame;  // else in the frame the countdown runs out
        bool shown;
    };
    const Case cases[] = {
        {"a press in the frame it runs out", From::Press, false, false},
        {"a press in the next frame", From::Press, true, true},
        {"a per-frame step in the frame it runs out", From::Step, false, false},
        {"a per-frame step in the next frame", From::Step, true, true},
        {"a late step in the frame it runs out", From::LateStep, false, false},
        {"a late step in the next frame", From::LateStep, true, true},
    };
    Start();
    auto* requester = engine::GameObject::Create("Requester")->AddComponent<FrameRequester>();
    const kit::ScreenRect pause = kit::ScreenRectOf(engine->world, *engine::GameObject::Find("PauseButton"));
    const glm::vec2 pauseButton = (pause.min + pause.max) / 2.0f;
    for (const Case& c : cases) {
        ASSERT_TRUE(front->isAdReady) << c.name;
        ASSERT_TRUE(Request()) << c.name;
        Step();
        if (c.from == From::Press) {
            Down(pauseButton);
            Step();
        }
        // Up to the frame before the one that makes the request.
        auto runsOutInTheNextFrame = [&] { return front->adTimerInSec <= engine::Time::DeltaTime(); };
        while (!runsOutInTheNextFrame()) Step();
        if (c.inNextFrame) Step();
        shared::AnalyticsCustomFunc::TakeReported();
        if (c.from == From::Press) {
            Up(pauseButton);
        } else {
            requester->late = c.from == From::LateStep;
            requester->armed = true;
        }
        Step();
        EXPECT_EQ(ads->IsShowing(), c.shown) << c.name;
        EXPECT_EQ(AdShownReports(), c.shown ? 1 : 0) << c.name;
        if (ads->IsShowing()) ads->card->CloseEarly();
        if (c.from == From::Press) Game().HidePauseDialogue();
        StepSeconds(4);  // every countdown has ended
    }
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

// --- the reward dispatcher -------------------------------------------------------------------

using Reward = services::AdsManager::Reward;
using Standing = services::AdsManager::Standing;

// Payers on objects of their own: each records its payment under its name and clears its flag.
class RewardDispatch : public EngineFixture {
protected:
    struct Payer : engine::Behaviour {};

    RewardDispatch() { services::AdsManager::ResetStaticsToProgramStart(); }
    void TearDown() override {
        EngineFixture::TearDown();
        services::AdsManager::ResetStaticsToProgramStart();  // the flags here go with the fixture
    }

    engine::GameObject* AddPayer(Reward reward, const std::string& name, bool& flag,
                                 Standing standing = Standing::First) {
        engine::GameObject* object = engine::GameObject::Create(name);
        services::AdsManager::AddRewardPayer(
            reward, *object->AddComponent<Payer>(), flag,
            [this, name, &flag] {
                paid.push_back(name);
                flag = false;
            },
            standing);
        return object;
    }

    bool dailyReward = true, videoCoins = true, extraSpin = true;
    std::vector<std::string> paid;
};

TEST_F(RewardDispatch, PaysEverySetFlagInTheOrderOfTheRewardsWhateverOrderThePayersCameIn) {
    AddPayer(Reward::ExtraSpin, "spin", extraSpin);
    AddPayer(Reward::VideoCoins, "coins", videoCoins);
    AddPayer(Reward::DailyReward, "daily", dailyReward);
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, (std::vector<std::string>{"daily", "coins", "spin"}));

    paid.clear();
    videoCoins = true;  // one flag set: one reward paid
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, std::vector<std::string>{"coins"});
}

// The video offers stand in for the play controller: they pay the coins only where it is not.
TEST_F(RewardDispatch, AStandInPaysOnlyWhileNoFirstPayerIsLiveWhicheverStartedFirst) {
    AddPayer(Reward::VideoCoins, "offers", videoCoins, Standing::StandIn);
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, std::vector<std::string>{"offers"});

    engine::GameObject* play = AddPayer(Reward::VideoCoins, "play", videoCoins);
    videoCoins = true;
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, (std::vector<std::string>{"offers", "play"}));

    engine::GameObject::Destroy(play);
    Step();
    videoCoins = true;
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, (std::vector<std::string>{"offers", "play", "offers"}));
}

TEST_F(RewardDispatch, ASetFlagWhosePayerHasGoneIsDroppedWithALineAndNeverPaysALaterVideo) {
    engine::GameObject* daily = AddPayer(Reward::DailyReward, "daily", dailyReward);
    AddPayer(Reward::ExtraSpin, "spin", extraSpin);
    engine::GameObject::Destroy(daily);
    Step();
    engine::Debug::BeginCapture();
    services::AdsManager::RewardedVideoCallback();
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    EXPECT_EQ(paid, std::vector<std::string>{"spin"});
    EXPECT_FALSE(dailyReward);
    EXPECT_THAT(lines,
                ::testing::Contains("Video reward: nothing here pays the daily reward; it is dropped"));

    AddPayer(Reward::DailyReward, "daily again", dailyReward);  // the menu comes back
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, std::vector<std::string>{"spin"});
}

TEST_F(RewardDispatch, AVideoEndedWithoutItsRewardClearsEveryFlagWhetherItsPayerLivesOrNot) {
    AddPayer(Reward::DailyReward, "daily", dailyReward);
    engine::GameObject* spin = AddPayer(Reward::ExtraSpin, "spin", extraSpin);
    engine::GameObject::Destroy(spin);
    Step();
    services::AdsManager::ForgetUnpaidRewards();
    EXPECT_FALSE(dailyReward);
    EXPECT_FALSE(extraSpin);
    EXPECT_TRUE(videoCoins);  // no payer was ever given it
    services::AdsManager::RewardedVideoCallback();
    EXPECT_TRUE(paid.empty());
}

// A reward may open what registers payers of its own (a panel that starts): the registrations
// grow under the running dispatch, which goes on with the next reward.
TEST_F(RewardDispatch, APaymentThatRegistersMorePayersLeavesTheDispatchSound) {
    bool later = true;
    engine::GameObject* object = engine::GameObject::Create("daily");
    const auto payAndOpen = [&] {
        paid.push_back("daily");
        dailyReward = false;
        for (int i = 0; i < 64; ++i) AddPayer(Reward::ExtraSpin, "spin", later);
    };
    services::AdsManager::AddRewardPayer(Reward::DailyReward, *object->AddComponent<Payer>(), dailyReward,
                                         payAndOpen);
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, (std::vector<std::string>{"daily", "spin"}));
}

// Payers belong to the engine they were made in: an engine run inside another neither sees nor
// drops the outer one's.
TEST_F(RewardDispatch, AnEngineInsideAnotherLeavesTheOuterPayersInPlace) {
    AddPayer(Reward::VideoCoins, "outer", videoCoins);
    {
        engine::Engine inner(std::make_unique<engine::HeadlessBackend>());
        services::AdsManager::RewardedVideoCallback();  // no payer in here: the flag is dropped
    }
    EXPECT_TRUE(paid.empty());
    videoCoins = true;
    services::AdsManager::RewardedVideoCallback();
    EXPECT_EQ(paid, std::vector<std::string>{"outer"});
}
