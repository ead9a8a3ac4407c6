// The driver's ads command over the real house-ads adapter in the play scene: what is loaded
// per kind and tier, the banners, the advert showing, and the actions scripts use.
#include <gmock/gmock.h>

#include <sstream>

#include "app/Driver.h"
#include "engine/Application.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"

using nlohmann::json;
using ::testing::HasSubstr;

// Sends the ads command to the driver as JSON lines and checks both the answers and their effect
// on the adapter. The constructor installs the house-ads adapter with one changed rule before it
// opens the play scene, so the scene comes up with that rule in force. Each line goes through
// Send, which hands it to the driver in process; time passes only through the step and wait
// commands. The tests also reach the adapter directly through ads, to change its caps or listen
// for the payout.
class AdsCommandTest : public PlayFixture {
protected:
    AdsCommandTest() {
        ads = InstallHouseAds([](platform::HouseAdsSettings& s) {
            // A 60 second load outlasts the few seconds a test runs, so this slot is still loading
            // while the Default tier is already loaded.
            s.Rule(platform::AdKind::Interstitial, platform::AdTier::High) = {.loadSeconds = 60, .fillChance = 1};
        });
        Open(1, 1);
    }
    json Send(const std::string& line) { return driver.Answer(line); }
    void ExpectError(const json& answer, const std::string& fragment) {
        EXPECT_EQ(answer["ok"], false) << answer;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(fragment));
    }

    platform::HouseAdsAdapter* ads = nullptr;
    std::istringstream in;
    std::ostringstream out;
    app::Driver driver{*engine, in, out};
};

TEST_F(AdsCommandTest, TellsWhatIsLoadedPerKindAndTierAndWhatShows) {
    const json state = Send(R"({"cmd":"ads"})");
    EXPECT_EQ(state["adapter"], "house");
    EXPECT_EQ(state["loaded"]["Interstitial"]["High"]["state"], "loading");
    EXPECT_EQ(state["loaded"]["Interstitial"]["High"]["load"], 60);
    EXPECT_EQ(state["loaded"]["Interstitial"]["Default"]["state"], "loaded");
    EXPECT_TRUE(state["loaded"]["RewardedVideo"]["Medium"]["advert"].is_string());
    EXPECT_EQ(state["banners"].size(), 7u);
    EXPECT_EQ(state["banners"][0]["position"], "Top");
    EXPECT_EQ(state["banners"][6]["big"], true);
    EXPECT_TRUE(state["showing"].is_null());
    EXPECT_EQ(state["videoAvailable"], true);
}

TEST_F(AdsCommandTest, TellsThePlayTimeAndTheCapHoldingEachUnaskedKindBack) {
    // FirstMinutes is the reason reported although a level cap is set as well; the steps below
    // lift one cap at a time to bring up the next reason.
    ads->settings.caps = {.quietPlaySeconds = 600, .quietLevels = 5, .intervalSeconds = 120};
    const double before = Send(R"({"cmd":"ads"})")["caps"]["playSeconds"];
    Send(R"({"cmd":"wait","seconds":2})");
    json state = Send(R"({"cmd":"ads"})");
    // Comparing with the earlier reading leaves out the time spent opening the scene; 0.02 allows
    // a little over one frame of 1/60 second.
    EXPECT_NEAR(state["caps"]["playSeconds"].get<double>() - before, 2, 0.02);
    EXPECT_EQ(state["caps"]["heldBack"],
              json::parse(R"({"Interstitial":"FirstMinutes","AppOpen":"FirstMinutes"})"));
    EXPECT_EQ(state["interstitialAvailable"], false);
    ads->settings.caps = {};
    ads->settings.caps.quietPlaySeconds = 0;
    state = Send(R"({"cmd":"ads"})");
    EXPECT_EQ(state["caps"]["heldBack"]["Interstitial"], "FirstLevels");
    ads->settings.caps.quietLevels = 0;
    state = Send(R"({"cmd":"ads","action":"show","kind":"Interstitial"})");
    EXPECT_EQ(state["showing"]["kind"], "Interstitial");
    // The interstitial just shown starts the interval, which then holds back the other unasked
    // kind too.
    EXPECT_EQ(state["caps"]["heldBack"]["AppOpen"], "Interval");
}

TEST_F(AdsCommandTest, FinishPaysTheVideoAndCloseEndsItWithoutPay) {
    int paid = 0;
    ads->OnRewardedVideoCompleted.AddListener([&paid] { ++paid; });
    json shown = Send(R"({"cmd":"ads","action":"show","kind":"RewardedVideo"})");
    EXPECT_EQ(shown["showing"]["kind"], "RewardedVideo");
    EXPECT_EQ(shown["showing"]["remaining"], 15);
    EXPECT_FALSE(Send(R"({"cmd":"ads","action":"finish"})")["showing"].is_object());
    // The payout is counted after a frame has run, not straight after the finish command.
    Send(R"({"cmd":"step","frames":1})");
    EXPECT_EQ(paid, 1);
    Send(R"({"cmd":"ads","action":"show","kind":"RewardedVideo"})");
    Send(R"({"cmd":"ads","action":"close"})");
    Send(R"({"cmd":"step","frames":1})");
    EXPECT_EQ(paid, 1);
    ExpectError(Send(R"({"cmd":"ads","action":"finish"})"), "no advert is showing");
}

TEST_F(AdsCommandTest, SetChangesARuleAndLoadsAgainUnderIt) {
    // No tier is named here, and the Default tier follows the new rule as well: a fill of 0 ends
    // its load as noFill.
    for (const char* kind : {"RewardedVideo", "RewardedInterstitial"})
        Send(json{{"cmd", "ads"}, {"set", {{"kind", kind}, {"fill", 0}}}}.dump());
    json state = Send(R"({"cmd":"step","frames":30})");
    state = Send(R"({"cmd":"ads"})");
    EXPECT_EQ(state["videoAvailable"], false);
    EXPECT_EQ(state["loaded"]["RewardedVideo"]["Default"]["state"], "noFill");
    state = Send(R"({"cmd":"ads","set":{"kind":"Interstitial","tier":"High","load":0.2}})");
    EXPECT_EQ(state["loaded"]["Interstitial"]["High"]["load"], 0.2);
    EXPECT_EQ(state["loaded"]["Interstitial"]["Medium"]["state"], "loaded");  // other tiers keep theirs
}

TEST_F(AdsCommandTest, BadRequestsAreAnsweredWithTheReason) {
    ExpectError(Send(R"({"cmd":"ads","action":"dance"})"), "\"action\" must be");
    ExpectError(Send(R"({"cmd":"ads","action":"show","kind":"Popup"})"), "\"kind\" must be one of");
    // Banner is a known kind, but show refuses it and points to the call that serves banners.
    ExpectError(Send(R"({"cmd":"ads","action":"show","kind":"Banner"})"), "ShowSingleBanner");
    ExpectError(Send(R"({"cmd":"ads","set":{"kind":"Banner"}})"), "needs \"load\"");
    ExpectError(Send(R"({"cmd":"ads","set":{"kind":"Banner","fill":1.5}})"), "\"fill\"");
    ExpectError(Send(R"({"cmd":"ads","set":{"kind":"Banner","tier":"Top","fill":1}})"), "\"tier\"");
}
