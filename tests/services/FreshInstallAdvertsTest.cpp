// A fresh install over the real house-ads adapter and its shipped frequency caps, played through
// the real play scene: the front asks for an interstitial at the first pause and after each of the
// first five levels as always, and the adapter fills none of them until the install has played
// ten minutes and completed five levels.
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/PrefsKeys.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"

namespace Keys = MyFunctions::PrefsKeys;
using platform::AdKind;

class FreshInstall : public PlayFixture {
protected:
    FreshInstall() { engine::Application::SetReachabilityOverride(true); }
    ~FreshInstall() override { engine::Application::SetReachabilityOverride(std::nullopt); }

    // How many interstitials the front asked for since the last call.
    int InterstitialAsks() {
        int asks = 0;
        for (const auto& e : shared::AnalyticsCustomFunc::TakeReported())
            asks += e.key == "AdShown" && e.value == "Interstitial";
        return asks;
    }
    void Solve() {
        const std::vector<std::string> words = Game().myAnswersList;
        for (const std::string& word : words) Trace(word);
        StepSeconds(2);  // the last reveal, then the dialogue a second later
    }
    bool InterstitialShowing() const { return ads->IsShowing() && ads->card->Kind() == AdKind::Interstitial; }

    platform::HouseAdsAdapter* ads = nullptr;
};

TEST_F(FreshInstall, SeesNoInterstitialAtItsFirstPauseNorAfterItsFirstFiveLevelsButOneAfterTenMinutes) {
    ads = InstallCappedHouseAds();
    Open(1, 1);
    shared::AnalyticsCustomFunc::TakeReported();
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_EQ(InterstitialAsks(), 1);
    EXPECT_FALSE(ads->IsShowing()) << "at the first pause";
    ASSERT_TRUE(Press("ResumeButton"));
    for (int level = 1; level <= 5; ++level) {
        StepSeconds(4);  // past the front's own pause between asks
        Solve();
        if (level == 5) StepSeconds(5);  // the chapter's moment holds the card's buttons until it settles
        ASSERT_TRUE(Press("ContinueButton")) << "level " << level;
        EXPECT_EQ(InterstitialAsks(), 1) << "level " << level;
        EXPECT_FALSE(ads->IsShowing()) << "after level " << level;
        StepSeconds(2);  // the next level comes up
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::LevelPlayedKey(1, 5)), 1);
    ASSERT_LT(ads->playTime.Seconds(), 600);
    StepSeconds(static_cast<float>(600 - ads->playTime.Seconds()) + 1);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_TRUE(InterstitialShowing());
}
