// The scenery behind play: which band a chapter belongs to, and that every band's pictures ship.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "scenes/Scenery.h"
#include "support/EngineFixture.h"

using scenes::Scenery;

namespace {

// Picture names carry neither folder nor extension; both are added here. The check looks for the
// file on disk and does not read it.
bool PictureShips(const std::string& name) {
    return std::filesystem::exists(std::filesystem::path(LEXO_ASSETS_DIR) / "pictures" / (name + ".svg"));
}

}  // namespace

// The cases sit on both sides of the band borders. Chapter 71 has seven full bands of ten before
// it and starts again at hills; chapter 250 has 24 before it, and 24 modulo 7 is 3, the fourth
// band, city.
TEST(SceneryBand, TenChaptersABandAndTheSevenScenesInTurn) {
    struct Case {
        int chapter;
        const char* band;
    };
    for (const Case c : {Case{1, "hills"}, Case{10, "hills"}, Case{11, "sea"}, Case{25, "forest"}, Case{31, "city"},
                         Case{50, "desert"}, Case{51, "mountains"}, Case{70, "night"}, Case{71, "hills"},
                         Case{250, "city"}})
        EXPECT_EQ(Scenery::Band(c.chapter), c.band) << "chapter " << c.chapter;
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

TEST_F(SceneryBuild, EveryBandDrawsThreeShippedLayersBehindThePlayAndHasItsThumbnail) {
    for (int band = 0; band < static_cast<int>(Scenery::Bands.size()); ++band) {
        // The first chapter of each band, so band 3 is built as chapter 31.
        const int chapter = band * Scenery::ChaptersPerBand + 1;
        Scenery::Build(chapter);
        engine::GameObject* root = engine::GameObject::Find("Scenery");
        // ASSERT ends the test at once, since the lines below dereference root.
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->transform.ChildCount(), 3u);
        for (engine::Transform* layer : root->transform.Children()) {
            const auto* sprite = layer->gameObject->GetComponent<engine::SpriteRenderer>();
            EXPECT_TRUE(PictureShips(sprite->picture)) << sprite->picture;
            EXPECT_LT(sprite->sortingOrder, 0);  // behind the grid, the wheel and the tiles
            EXPECT_LT(sprite->color.a, 1.0f);   // a veil of the chapter's colours, never a solid wall
        }
        EXPECT_TRUE(PictureShips(Scenery::Thumbnail(chapter))) << Scenery::Thumbnail(chapter);
        // Build's result is looked up by name, so this root must be gone before the next round;
        // otherwise Find could return the previous band's scenery.
        engine::GameObject::DestroyImmediate(root);
    }
}
