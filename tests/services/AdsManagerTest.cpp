// The advertising front: the interstitial pacing rule and banners by position.
#include "engine/GameObject.h"
#include "services/AdsManager.h"
#include "services/AnalyticsCustomFunc.h"
#include "support/EngineFixture.h"
#include "support/TestAdsAdapter.h"

namespace {
struct CountingBanner : platform::Banner {
    int shown = 0, hidden = 0;
    void ShowBanner() override { ++shown; }
    void HideBanner() override { ++hidden; }
    void DestoryBanner() override {}
};
}  // namespace

class AdsFront : public EngineFixture {
protected:
    TestAdsAdapter* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    services::AdsManager* front = engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
    int AdShownReports() {
        int n = 0;
        for (const auto& e : services::AnalyticsCustomFunc::TakeReported()) n += e.key == "AdShown";
        return n;
    }
};

TEST_F(AdsFront, ASecondInterstitialWithinThePauseIsDroppedAndReportsNothing) {
    services::AnalyticsCustomFunc::TakeReported();
    front->ShowPacedInterstitial();
    Step(60);
    front->ShowPacedInterstitial();
    EXPECT_EQ(adapter->interstitialsShown, 1);
    EXPECT_EQ(AdShownReports(), 1);
}

TEST_F(AdsFront, TheCountdownGivesWayOneFrameAfterItRunsOut) {
    front->ShowPacedInterstitial();
    Step(180);  // 3 s: the countdown reaches 0 in the last of these frames
    front->ShowPacedInterstitial();
    EXPECT_EQ(adapter->interstitialsShown, 1);
    Step();
    front->ShowPacedInterstitial();
    EXPECT_EQ(adapter->interstitialsShown, 2);
}

TEST_F(AdsFront, BannersAreFoundByPositionAndOnlyTheFirstMatchActs) {
    CountingBanner first, second, bottom;
    adapter->Banners = {{platform::BannerPos::Bottom, &bottom}, {platform::BannerPos::Top, &first},
                        {platform::BannerPos::Top, &second}};
    front->ShowSingleBanner(platform::BannerPos::Top);
    front->HideSingleBanner(platform::BannerPos::Top);
    front->ShowSingleBanner(platform::BannerPos::TopLeft);
    EXPECT_EQ(first.shown, 1);
    EXPECT_EQ(first.hidden, 1);
    EXPECT_EQ(second.shown, 0);
    EXPECT_EQ(bottom.shown, 0);
}

TEST(AdsFrontWithoutAdapter, DoesNothingAndAnswersFalse) {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    auto* front = engine::GameObject::Create("AdsManager")->AddComponent<services::AdsManager>();
    front->ShowPacedInterstitial();
    EXPECT_TRUE(front->isAdReady);
    EXPECT_FALSE(front->IsInterstitialAvailable());
    EXPECT_FALSE(front->IsRewardedAvailable());
}
