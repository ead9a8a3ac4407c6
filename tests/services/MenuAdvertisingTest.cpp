// The menus' advertising call sites over the real house-ads adapter: the main menu's top banner,
// kept into the chapter map and clear of both scenes' top bars, its space kept before it loads,
// and the interstitials of the Play button and of the menus' bindable request, played with
// presses on the real buttons.
#include <map>

#include "app/SceneQuery.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "services/AdsManager.h"
#include "shell/UiController.h"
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
    float ScreenTopOf(const char* name) const {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_TRUE(object) << name;
        if (!object) return 0;
        return engine::Camera::Main()->WorldToScreenPoint(object->transform.Position()).y;
    }

    platform::HouseAdsAdapter* ads = nullptr;
};

TEST_F(MenuAdverts, TheMenuShowsTheTopBannerOnceItHasLoadedAndItsTopBarMovesBelowIt) {
    OpenMenu();
    EXPECT_FALSE(play::GameController::isGameplay);
    ASSERT_TRUE(TopBanner().IsShown());
    EXPECT_FLOAT_EQ(ads->TopBannerSpace(), 170);   // canvas units are pixels at 1080 wide
    EXPECT_GT(ScreenTopOf("CoinPill"), 170 + 50);  // the pill's centre is below the strip
}

TEST_F(MenuAdverts, ABannerShownInTheMenuIsStillShownInTheChapterMapWithItsButtonsClearOfIt) {
    OpenMenu();
    ASSERT_TRUE(Press("ChapterMapButton"));
    StepSeconds(1.5f);
    ASSERT_EQ(engine->scenes.ActiveName(), "LevelSelection");
    EXPECT_TRUE(TopBanner().IsShown());
    EXPECT_GT(ScreenTopOf("BackButton"), 170 + 60);
    ASSERT_TRUE(Press("BackButton"));  // reachable: not under the banner
    StepSeconds(1.5f);
    EXPECT_EQ(engine->scenes.ActiveName(), "MenuScene");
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
    ads->card->CloseEarly();
    ASSERT_TRUE(Press("PauseButton"));
    if (ads->IsShowing()) ads->card->CloseEarly();  // the pause's own interstitial
    Step();
    EXPECT_GE(ScreenTopOf("BannerTop"), 170);  // below the play screen's top bar
    ASSERT_TRUE(Press("HomeButton"));
    StepSeconds(1.5f);
    ASSERT_EQ(engine->scenes.ActiveName(), "MenuScene");
    EXPECT_TRUE(TopBanner().IsShown());
    EXPECT_FLOAT_EQ(ScreenTopOf("BannerTop"), 0);  // back at the edge, over the kept space
}

TEST_F(MenuAdverts, TheMenusBindableInterstitialRequestGoesThroughThePacingRule) {
    OpenMenu();
    auto* ui = engine::Camera::Main()->gameObject->GetComponent<shell::UiController>();
    ASSERT_TRUE(ui->CallMethod("ShowInterstitial"));
    ASSERT_TRUE(ads->IsShowing());
    ads->card->CloseEarly();
    Step();
    ui->CallMethod("ShowInterstitial");
    EXPECT_FALSE(ads->IsShowing());  // within the front's pause
    EXPECT_FALSE(services::AdsManager::Instance()->isAdReady);
}

// The banner arrives a few seconds after the scene opens; every button of the scene is where it
// was in the scene's first frame, so a tap aimed before it arrived lands where the player meant.
class BannerArrival : public MenuAdverts, public ::testing::WithParamInterface<const char*> {
protected:
    std::map<std::string, nlohmann::json> ButtonsOnScreen() const {
        std::map<std::string, nlohmann::json> buttons;
        for (const nlohmann::json& object : app::SceneQuery::ActiveObjects(*engine)) {
            const std::string path = object["path"];
            if (object.contains("button") && !path.starts_with("HouseAds/")) buttons[path] = object["screen"];
        }
        return buttons;
    }
};

TEST_P(BannerArrival, MovesNoButton) {
    ads = InstallHouseAds([](platform::HouseAdsSettings& s) {
        s.Rule(platform::AdKind::Banner, platform::AdTier::High).loadSeconds = 3;
    });
    TopBanner().ShowBanner();  // asked for by the menu, and still wanted in the map
    engine->scenes.LoadScene(GetParam());
    Step(2);  // the swap, and the scene's first frame
    ASSERT_EQ(engine->scenes.ActiveName(), GetParam());
    ASSERT_FALSE(TopBanner().IsShown());
    const auto before = ButtonsOnScreen();
    ASSERT_GT(before.size(), 3u);
    StepSeconds(4);
    ASSERT_TRUE(TopBanner().IsShown());
    EXPECT_EQ(ButtonsOnScreen(), before);
}

INSTANTIATE_TEST_SUITE_P(Menus, BannerArrival, ::testing::Values("MenuScene", "LevelSelection"));
