// Every dialogue card stands whole on screen below the space the top banner takes, at every
// screen shape the game is laid out for: the menus keep that space from their first frame, and
// the play scene shows its banner below the top bar while a dialogue is open. A card taller than
// what is left is scaled down to fit, its scrim still over the whole screen.
#include <functional>
#include <string>
#include <vector>

#include "app/SceneQuery.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "scenes/SceneKit.h"
#include "support/HouseAds.h"
#include "support/InterfaceKit.h"
#include "support/PlayFixture.h"

namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape Shapes[] = {
    {"Phone1080x1920", {1080, 1920}}, {"TallPhone1080x2400", {1080, 2400}}, {"Tablet1536x2048", {1536, 2048}},
    {"Wide1440x1920", {1440, 1920}},  {"Phone1080x2340", {1080, 2340}},
};

class DialogueArea : public PlayFixture, public ::testing::WithParamInterface<Shape> {
protected:
    DialogueArea() { NewRun({}, GetParam().size); }

    void ShowScene(const std::string& name) {
        ads = InstallHouseAds();
        engine->scenes.LoadScene(name);
        Step(60);  // the swap, and the banner's load
    }

    // Opens every dialogue the scene holds (and every other hidden part) and lets them settle.
    void ShowEveryHiddenPart() {
        std::function<void(engine::GameObject&)> show = [&](engine::GameObject& object) {
            if (!object.ActiveSelf()) object.SetActive(true);
            for (std::size_t i = 0; i < object.transform.ChildCount(); ++i)
                show(*object.transform.GetChild(i)->gameObject);
        };
        const std::vector<engine::GameObject*> roots = engine->world.Roots();
        for (engine::GameObject* root : roots)
            if (root && root->name != "HouseAds") show(*root);
        Step(40);  // past every open clip's spring
    }

    // Every card and close button of the scene's dialogues, with the cleared chapter's moment.
    std::vector<engine::GameObject*> Cards() const {
        std::vector<engine::GameObject*> cards;
        std::function<void(engine::GameObject&)> look = [&](engine::GameObject& object) {
            if (!object.ActiveInHierarchy() || object.name == "HouseAds") return;
            const std::string& name = object.name;
            if (name == "Card" || name == "CloseButton") cards.push_back(&object);
            for (std::size_t i = 0; i < object.transform.ChildCount(); ++i)
                look(*object.transform.GetChild(i)->gameObject);
        };
        for (engine::GameObject* root : engine->world.Roots())
            if (root) look(*root);
        return cards;
    }

    // The moment's card is drawn by its face; every other card by itself.
    kit::ScreenRect RectOf(engine::GameObject& card) const {
        engine::Transform* face = card.transform.Find("Face");
        return kit::ScreenRectOf(engine->world, face ? *face->gameObject : card);
    }

    void ExpectCardsBelowTheBanner(const std::string& moment) {
        const float foot = ads->TopBannerFoot();
        ASSERT_GT(ads->TopBannerSpace(), 0) << moment << ": no banner space taken";
        const glm::vec2 screen = GetParam().size;
        const std::vector<engine::GameObject*> cards = Cards();
        ASSERT_FALSE(cards.empty()) << moment;
        for (engine::GameObject* card : cards) {
            const kit::ScreenRect rect = RectOf(*card);
            const std::string path = app::SceneQuery::PathOf(*card);
            EXPECT_GT(rect.max.y - rect.min.y, 40) << path << " is not drawn";
            EXPECT_GE(rect.min.y, foot) << moment << ": " << path << " is under the top banner";
            EXPECT_LE(rect.max.y, screen.y) << moment << ": " << path << " leaves the screen's foot";
            EXPECT_GE(rect.min.x, 0) << moment << ": " << path << " leaves the screen's left";
            EXPECT_LE(rect.max.x, screen.x) << moment << ": " << path << " leaves the screen's right";
        }
    }

    platform::HouseAdsAdapter* ads = nullptr;
};

TEST_P(DialogueArea, EveryMenuDialogueStandsBelowTheTopBanner) {
    ShowScene("MenuScene");
    ShowEveryHiddenPart();
    ExpectCardsBelowTheBanner("the main menu");
}

TEST_P(DialogueArea, EveryPlayDialogueStandsBelowTheBannerUnderTheTopBar) {
    ShowScene("GamePlay");
    ASSERT_TRUE(Press("PauseButton"));  // the banner shows below the bar while a dialogue is open
    Step(30);
    EXPECT_GT(ads->TopBannerFoot(), ads->TopBannerSpace());  // the top bar's height above it
    ExpectCardsBelowTheBanner("the pause dialogue");
    ShowEveryHiddenPart();
    ExpectCardsBelowTheBanner("every play dialogue");
}

INSTANTIATE_TEST_SUITE_P(Shapes, DialogueArea, ::testing::ValuesIn(Shapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A kit dialogue whose card is taller than the screen below the banner.
class TallDialogue : public PlayFixture {
protected:
    TallDialogue() { NewRun({}, {1440, 1920}); }

    void Build() {
        ads = InstallHouseAds();
        engine->scenes.LoadScene("MenuScene");
        Step(60);
        engine->world.BeginBuild();  // as a scene's content is built
        canvas = scenes::SceneKit::Canvas("TallCanvas", 1, 50);
        dialogue = scenes::SceneKit::MakeDialogue(canvas, "Tall", {900, 2400}, "Open", "Close");
        engine->world.EndBuild();
        dialogue.animator->SetTrigger("Open");
        Step(30);
    }
    kit::ScreenRect CardRect() { return kit::ScreenRectOf(engine->world, *dialogue.card); }

    platform::HouseAdsAdapter* ads = nullptr;
    engine::GameObject* canvas = nullptr;
    scenes::Dialogue dialogue{};
};

TEST_F(TallDialogue, IsScaledDownWholeToFitBetweenTheBannerAndTheFootWithItsScrimOverTheScreen) {
    Build();
    const kit::ScreenRect card = CardRect();
    EXPECT_GE(card.min.y, ads->TopBannerFoot());
    EXPECT_LE(card.max.y, 1920);
    EXPECT_NEAR((card.max.x - card.min.x) / (card.max.y - card.min.y), 900.0f / 2400.0f, 0.01f);  // uniformly
    EXPECT_NEAR((card.min.y + card.max.y) / 2, (ads->TopBannerFoot() + 1920) / 2, 1);          // centred
    engine::GameObject& veil = *dialogue.panel->transform.Find("Scrim")->gameObject;
    const kit::ScreenRect scrim = kit::ScreenRectOf(engine->world, veil);
    EXPECT_NEAR(scrim.min.x, 0, 1);
    EXPECT_NEAR(scrim.min.y, 0, 1);
    EXPECT_NEAR(scrim.max.x, 1440, 1);
    EXPECT_NEAR(scrim.max.y, 1920, 1);
}

TEST_F(TallDialogue, FitsAgainWhenTheScreenChangesShape) {
    Build();
    headless->SetScreenSize({1080, 2400});
    Step(2);
    const kit::ScreenRect card = CardRect();
    EXPECT_GE(card.min.y, ads->TopBannerFoot());
    EXPECT_LE(card.max.y, 2400);
    EXPECT_GT(card.max.y - card.min.y, 1900);  // taller room, a larger card
}

}  // namespace
