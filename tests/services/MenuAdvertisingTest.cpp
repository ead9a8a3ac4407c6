// The menus' advertising call sites over the real house-ads adapter: the main menu's top banner
// and the interstitial of its Play button, played with presses on the real buttons.
#include "services/AdsManager.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"

class MenuAdverts : public PlayFixture {
protected:
    void OpenMenu() {
        ads = InstallHouseAds();
        engine->scenes.LoadScene("MenuScene");
        Step(60);  // the swap, and the banner's load
    }
    platform::HouseBanner& TopBanner() const { return *static_cast<platform::HouseBanner*>(ads->Banners.front().banner); }

    platform::HouseAdsAdapter* ads = nullptr;
};

TEST_F(MenuAdverts, TheMenuShowsTheTopBannerOnceItHasLoaded) {
    OpenMenu();
    EXPECT_FALSE(play::GameController::isGameplay);
    EXPECT_TRUE(TopBanner().IsShown());
}

TEST_F(MenuAdverts, PlayShowsAnInterstitialAndThePlaySceneComesUpBeneathItWithTheBannerHidden) {
    OpenMenu();
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(ads->IsShowing());
    EXPECT_EQ(ads->card->Kind(), platform::AdKind::Interstitial);
    StepSeconds(1.5f);
    EXPECT_EQ(engine->scenes.ActiveName(), "GamePlay");
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_FALSE(TopBanner().IsShown());  // the play scene hides it as it starts
}
