// The rewards' reports through the real rewards and the house-ads adapter, reaching both
// analytics services in the order the play gives them.
#include <gmock/gmock.h>

#include "engine/PlayerPrefs.h"
#include "shared/PrefsKeys.h"
#include "support/AnalyticsServices.h"
#include "support/RewardFixture.h"

using Report = AnalyticsServices::Report;

namespace {

class RewardReports : public RewardFixture {
protected:
    RewardReports() { engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 1); }
    std::vector<Report> Reports(std::size_t expected) {
        const auto logged = analytics.TakeLogged();
        EXPECT_EQ(analytics.TakeCollected(expected), logged) << "the two services differ";
        return logged;
    }
    AnalyticsServices analytics;
};

}  // namespace

TEST_F(RewardReports, AVideoForCoinsReportsItsOfferTheVideoAndTheCloseInThatOrder) {
    Open(1, 1, 100);
    Reports(1);  // the level's start
    ASSERT_TRUE(Press("CoinPill"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    WatchVideo();
    StepSeconds(2.5f);
    EXPECT_THAT(Reports(3), ::testing::ElementsAre(Report{"VideoShop", "WatchedVideo"}, Report{"AdShown", "Rewarded"},
                                                   Report{"VideoShop", "Later"}));
}
