// The scenery behind play and the menus: which band a chapter belongs to, that every band's pictures ship,
// and that none of it lies under the top bar of the play screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "scenes/Scenery.h"
#include "shared/PrefsKeys.h"
#include "support/EngineFixture.h"
#include "support/PlayFixture.h"

using scenes::Scenery;

namespace {

// Picture names carry neither folder nor extension; both are added here. The check looks for the
// file on disk and does not read it.
bool PictureShips(const std::string& name) {
    return std::filesystem::exists(std::filesystem::path(LEXO_ASSETS_DIR) / "pictures" / (name + ".svg"));
}

}  // namespace

TEST(SceneryBand, TenChaptersABandAndTheSevenScenesInTurn) {
    struct Case {
        int chapter;
        const char* band;
    };
    for (const Case c : {Case{1, "hills"}, Case{10, "hills"}, Case{11, "sea"}, Case{25, "forest"}, Case{31, "city"},
                         Case{50, "desert"}, Case{51, "mountains"}, Case{70, "night"}, Case{71, "hills"},
                         Case{250, "city"}})
        EXPECT_EQ(Scenery::Band(c.chapter), c.band) << "chapter " << c.chapter;
    EXPECT_EQ(Scenery::BandTitle(25), "Forest");
    EXPECT_EQ(Scenery::BandTitle(55), "Mountains");
}

TEST(SceneryBand, AnyStoredChapterNumberGivesOneOfTheBands) {
    // Zero, negative numbers and both ends of int are included because a careless division or
    // remainder would index outside the list for them.
    for (int chapter : {0, -1, -250, 251, 100000, INT_MIN, INT_MAX}) {
        const std::string_view band = Scenery::Band(chapter);
        EXPECT_NE(std::find(Scenery::Bands.begin(), Scenery::Bands.end(), band), Scenery::Bands.end()) << chapter;
    }
}

class SceneryBuild : public EngineFixture {};

TEST_F(SceneryBuild, EveryBandDrawsThreeShippedLayersBehindThePlayAndHasItsCardArt) {
    for (int band = 0; band < static_cast<int>(Scenery::Bands.size()); ++band) {
        const int chapter = band * Scenery::ChaptersPerBand + 1;
        Scenery::Build(chapter, 7);
        engine::GameObject* root = engine::GameObject::Find("Scenery");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->transform.ChildCount(), 3u);
        for (engine::Transform* layer : root->transform.Children()) {
            const auto* sprite = layer->gameObject->GetComponent<engine::SpriteRenderer>();
            EXPECT_TRUE(PictureShips(sprite->picture)) << sprite->picture;
            EXPECT_LT(sprite->sortingOrder, 0);  // behind the grid, the wheel and the tiles
            EXPECT_LT(sprite->color.a, 1.0f);   // a veil of the chapter's colours, never a solid wall
        }
        EXPECT_TRUE(PictureShips(Scenery::CardArt(chapter))) << Scenery::CardArt(chapter);
        engine::GameObject::DestroyImmediate(root);
    }
}

// The top bar's pills are see-through: a star, cloud or sun under one shows through it as if drawn
// over it. On every screen shape, in every band, no layer reaches up under the bar.
class SceneryInPlay : public PlayFixture {
protected:
    SceneryInPlay() { engine::Resources::SetRoot(LEXO_ASSETS_DIR); }  // the shipped levels of every band

    struct Box {
        glm::vec2 low, high;  // screen pixels, y down
        std::string name;
    };
    static bool Under(const engine::GameObject* object, std::string_view root) {
        for (const engine::Transform* t = &object->transform; t; t = t->Parent())
            if (t->gameObject->name == root) return true;
        return false;
    }
    static Box BoxOf(const engine::DrawItem& item) {
        glm::vec2 low(1e9f), high(-1e9f);
        for (glm::vec2 corner : {item.rectMin, item.rectMax, glm::vec2(item.rectMin.x, item.rectMax.y),
                                 glm::vec2(item.rectMax.x, item.rectMin.y)}) {
            const glm::vec2 p(item.toScreen * glm::vec4(corner, 0, 1));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        return {low, high, item.graphic->gameObject->name};
    }
    // What the frame draws under "Scenery" and under the top bar.
    void Collect(std::vector<Box>& scenery, std::vector<Box>& bar) {
        engine::DrawList::Layout(engine->world);
        for (const engine::DrawItem& item : engine::DrawList::Build(engine->world, engine::Camera::Main())) {
            if (!item.Shows()) continue;
            if (Under(item.graphic->gameObject, "Scenery")) scenery.push_back(BoxOf(item));
            else if (item.interface && Under(item.graphic->gameObject, "TopPanel"))
                bar.push_back(BoxOf(item));
        }
    }
};

TEST_F(SceneryInPlay, NoLayerLiesUnderTheTopBarOnAnyScreenInAnyBand) {
    constexpr float kPixel = 0.5f;  // edges that meet share no pixel
    for (const glm::ivec2 screen : {glm::ivec2{1080, 1920}, glm::ivec2{1080, 2400}, glm::ivec2{720, 1600},
                                    glm::ivec2{1080, 2160}, glm::ivec2{1440, 1920}, glm::ivec2{1200, 1920}}) {
        headless->SetScreenSize(screen);
        for (int band = 0; band < static_cast<int>(Scenery::Bands.size()); ++band) {
            const int chapter = band * Scenery::ChaptersPerBand + 5;
            Open(chapter, 1);
            std::vector<Box> scenery, bar;
            Collect(scenery, bar);
            ASSERT_EQ(scenery.size(), 3u);
            ASSERT_FALSE(bar.empty());
            for (const Box& layer : scenery) {
                const auto under = std::find_if(bar.begin(), bar.end(), [&](const Box& piece) {
                    return layer.low.x < piece.high.x - kPixel && piece.low.x < layer.high.x - kPixel &&
                           layer.low.y < piece.high.y - kPixel && piece.low.y < layer.high.y - kPixel;
                });
                if (under == bar.end()) continue;
                ADD_FAILURE() << layer.name << " under " << under->name << " on " << screen.x << "x" << screen.y
                              << ", chapter " << chapter << " (" << Scenery::Band(chapter) << "): layer top at "
                              << layer.low.y << " px, the piece's foot at " << under->high.y;
            }
        }
    }
}

// Behind the splash and the menu the player's own chapter's landscape lives: its layers sway and
// motes rise through it; under reduced motion both stand still.
class SceneryBehindMenus : public PlayFixture {
protected:
    struct Look {
        std::vector<glm::vec3> layers;  // the three layers' places
        std::size_t motes;
    };
    Look Now() const {
        engine::GameObject* root = engine::GameObject::Find("Scenery");
        Look look{{}, 0};
        for (const char* name : {"Scenery_sky", "Scenery_far", "Scenery_near"})
            look.layers.push_back(root->transform.Find(name)->localPosition);
        look.motes = root->transform.Find("Scenery_motes")
                         ->gameObject->GetComponent<engine::ParticleSystem>()
                         ->LiveCount();
        return look;
    }
};

TEST_F(SceneryBehindMenus, TheCurrentChaptersBandDriftsWithMotesAndStandsStillUnderReducedMotion) {
    struct Case {
        const char* scene;
        bool reduced;
    };
    for (const Case c :
         {Case{"Splash", true}, Case{"MenuScene", true}, Case{"Splash", false}, Case{"MenuScene", false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.reduced ? " reduced" : ""));
        NewRun();
        engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::ChapterToPlay, 27);  // a forest chapter
        engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::ReducedMotion, c.reduced ? 1 : 0);
        engine->scenes.LoadScene(c.scene);
        Step(2);
        engine::GameObject* far =
            engine::GameObject::Find("Scenery")->transform.Find("Scenery_far")->gameObject;
        EXPECT_EQ(far->GetComponent<engine::SpriteRenderer>()->picture, "scenery_forest_far");
        const Look before = Now();
        StepSeconds(2);  // within the splash's three seconds
        const Look after = Now();
        if (c.reduced) {
            EXPECT_EQ(after.layers, before.layers);
            EXPECT_EQ(after.motes, 0u);
        } else {
            EXPECT_NE(after.layers, before.layers);
            EXPECT_GT(after.motes, 0u);
        }
    }
}
