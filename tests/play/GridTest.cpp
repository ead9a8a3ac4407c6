// The answer grid: it fills the room above the wheel at every shape, and has one cell per letter.
#include <set>

#include <map>
#include <optional>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "play/GridLayout.h"
#include "play/Level.h"
#include "play/WordLists.h"
#include "support/PlayFixture.h"
#include "support/TurkishLocale.h"
#include "util/Letters.h"

namespace {

struct Rect {
    glm::vec2 min, max;  // screen pixels, y down
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The small records of the play tests: wheels of 3 to 8 letters, grids of 2 to 7 rows.
struct Record {
    int chapter, level, letters, rows;
};
constexpr Record kRecords[] = {{1, 1, 3, 2}, {1, 5, 4, 2}, {1, 3, 4, 3}, {1, 2, 7, 4}, {1, 4, 5, 5},
                               {5, 3, 6, 6}, {5, 4, 7, 6}, {5, 1, 8, 2}, {5, 5, 7, 7}, {5, 2, 8, 7}};
// 9:16, 9:19.5 (the tall rearrangement) and 3:4.
constexpr glm::ivec2 kShapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};

}  // namespace

class Grid : public PlayFixture {
protected:
    std::vector<engine::Transform*> Cells() const {
        std::vector<engine::Transform*> cells;
        for (const engine::ObjectRef& row : Game().answersObjList)
            for (engine::Transform* cell : row->transform.Children()) cells.push_back(cell);
        return cells;
    }
    // A world square of side size about centre, on the screen.
    Rect OnScreen(glm::vec3 centre, float size) const {
        const glm::vec2 a = WorldToScreen(glm::vec2(centre) - size / 2),
                        b = WorldToScreen(glm::vec2(centre) + size / 2);
        return {glm::min(a, b), glm::max(a, b)};
    }
    Rect CellRect(const engine::Transform* cell) const {
        return OnScreen(cell->Position(), cell->gameObject->GetComponent<engine::SpriteRenderer>()->size.x *
                                              cell->LossyScale().x);
    }
    // The interface pieces the grid shares the screen with, as drawn.
    std::map<std::string, Rect> Interface() {
        engine::DrawList::Layout(engine->world);
        std::map<std::string, Rect> rects;
        for (const engine::DrawItem& item : engine::DrawList::Build(engine->world, engine::Camera::Main())) {
            const std::string& name = item.graphic->gameObject->name;
            if (!item.interface || !item.graphic->gameObject->GetComponent<engine::Button>()) continue;
            const glm::vec2 a = glm::vec2(item.toScreen * glm::vec4(item.rectMin, 0, 1));
            const glm::vec2 b = glm::vec2(item.toScreen * glm::vec4(item.rectMax, 0, 1));
            rects[name] = {glm::min(a, b), glm::max(a, b)};
        }
        return rects;
    }
    // The top of the preview row's tiles, in pixels.
    float PreviewTop() const {
        const float tile = 0.9f * 0.4f * Game().matchedWordParent->LossyScale().y;
        return WorldToScreen({0, Game().matchedWordParent->Position().y + tile / 2}).y;
    }
};

// The block of cells fills the room one way (its longest row its width, or its rows its height)
// or stops at the largest pitch, and stands in the room's middle.
TEST_F(Grid, FillsTheRoomAboveThePreviewRowByItsLongestRowOrItsRows) {
    for (const Record& r : kRecords) {
        SCOPED_TRACE(std::to_string(r.chapter) + "/" + std::to_string(r.level));
        Open(r.chapter, r.level);
        ASSERT_EQ(play::GameController::numberOfRows, r.rows);
        const play::GridLayout::Room room = Game().GridRoom();
        glm::vec2 low(1e9f), high(-1e9f);
        float pitch = 0;
        for (engine::Transform* cell : Cells()) {
            const float half = cell->LossyScale().x / 2;  // a cell takes one pitch
            low = glm::min(low, glm::vec2(cell->Position()) - half);
            high = glm::max(high, glm::vec2(cell->Position()) + half);
            pitch = cell->LossyScale().x;
        }
        EXPECT_GE(low.x, room.min.x - 1e-3f);
        EXPECT_GE(low.y, room.min.y - 1e-3f);
        EXPECT_LE(high.x, room.max.x + 1e-3f);
        EXPECT_LE(high.y, room.max.y + 1e-3f);
        const bool fillsAWay = std::abs((high.x - low.x) - (room.max.x - room.min.x)) < 1e-3f ||
                               std::abs((high.y - low.y) - (room.max.y - room.min.y)) < 1e-3f;
        EXPECT_TRUE(fillsAWay || std::abs(pitch - Game().gridLimits.mostPitch) < 1e-4f) << pitch;
        EXPECT_NEAR((low.x + high.x) / 2, (room.min.x + room.max.x) / 2, 1e-3f);
        EXPECT_NEAR((low.y + high.y) / 2, (room.min.y + room.max.y) / 2, 1e-3f);
        EXPECT_EQ(Game().wordsGridParent->localScale.z, 0);
        std::size_t cells = 0;
        for (int i = 0; i < r.rows; ++i) {
            engine::Transform& row = Game().answersObjList[i]->transform;
            EXPECT_EQ(row.gameObject->name, Game().myAnswersList[i]);
            float mean = 0;
            for (engine::Transform* cell : row.Children()) mean += cell->Position().x / row.ChildCount();
            EXPECT_NEAR(mean, (room.min.x + room.max.x) / 2, 1e-3);  // every row is centred
            cells += row.ChildCount();
        }
        EXPECT_EQ(Game().hintList.size(), cells);
        EXPECT_EQ(Game().numOfTotalChars, static_cast<int>(cells));
    }
}

// At every shape: no cell off the screen, under a button of the top bar, on the preview row or
// another cell, and no two of the wheel's touch circles overlapping.
TEST_F(Grid, EveryCellAndTileKeepsItsPlaceAtEveryShape) {
    for (const glm::ivec2 shape : kShapes) {
        headless->SetScreenSize(shape);
        for (const Record& r : kRecords) {
            SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y) + " " +
                         std::to_string(r.chapter) + "/" + std::to_string(r.level));
            Open(r.chapter, r.level);
            const std::map<std::string, Rect> buttons = Interface();
            ASSERT_TRUE(buttons.count("PauseButton") && buttons.count("CoinPill") &&
                        buttons.count("HintButton"));
            const std::vector<engine::Transform*> cells = Cells();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Rect cell = CellRect(cells[i]);
                EXPECT_GE(cell.min.x, 0);
                EXPECT_LE(cell.max.x, shape.x);
                EXPECT_LT(cell.max.y, PreviewTop());
                for (const auto& [name, button] : buttons) EXPECT_FALSE(cell.Overlaps(button)) << name;
                for (std::size_t k = i + 1; k < cells.size(); ++k)
                    EXPECT_FALSE(cell.Overlaps(CellRect(cells[k])));
            }
            std::vector<const engine::CircleCollider2D*> circles;
            for (engine::Transform* child : Game().centerOfGivenWord->Children())
                circles.push_back(child->gameObject->GetComponent<engine::CircleCollider2D>());
            ASSERT_EQ(circles.size(), static_cast<std::size_t>(r.letters));
            for (std::size_t i = 0; i < circles.size(); ++i)
                for (std::size_t k = i + 1; k < circles.size(); ++k) {
                    const glm::vec3 a = circles[i]->transform().Position(),
                                    b = circles[k]->transform().Position();
                    const float reach = circles[i]->radius * circles[i]->transform().LossyScale().x +
                                        circles[k]->radius * circles[k]->transform().LossyScale().x;
                    EXPECT_GE(glm::distance(glm::vec2(a), glm::vec2(b)), reach) << i << ", " << k;
                }
        }
    }
}

// A live resize, to another shape and back, ends with the grid where a fresh start puts it.
TEST_F(Grid, AResizedScreenFitsTheGridAsAFreshStartAtThatSize) {
    auto placement = [&] {
        const engine::Transform* root = Game().wordsGridParent;
        return glm::vec4(root->Position().x, root->Position().y, root->localScale.x, root->localScale.y);
    };
    for (const glm::ivec2 shape : {glm::ivec2(1080, 2340), glm::ivec2(1536, 2048)}) {
        headless->SetScreenSize(shape);
        Open(5, 1);  // bound by its width, which every shape gives otherwise
        const glm::vec4 fresh = placement();
        headless->SetScreenSize({1080, 1920});
        Open(5, 1);
        const glm::vec4 original = placement();
        headless->SetScreenSize(shape);
        Step();
        const glm::vec4 resized = placement();
        headless->SetScreenSize({1080, 1920});
        Step();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(resized[i], fresh[i], 1e-4f) << shape.x << "x" << shape.y;
            EXPECT_NEAR(placement()[i], original[i], 1e-4f) << "back at 1080x1920";
        }
        EXPECT_NE(fresh, original);
    }
}

// The shipped records fit at every shape with cells large enough to read and to tap.
TEST_F(Grid, EveryShippedRecordFitsWithLegibleCellsAtEveryShape) {
    constexpr float kLeastCellPixels = 80;
    for (const glm::ivec2 shape : kShapes) {
        headless->SetScreenSize(shape);
        Open(1, 1);
        const play::GridLayout::Room room = Game().GridRoom();
        const float pixelsPerUnit = engine::Camera::Main()->PixelsPerUnit();
        engine::Resources::SetRoot(LEXO_ASSETS_DIR);
        int checked = 0;
        for (int chapter = 1; chapter <= 250; ++chapter)
            for (int level = 1; level <= 5; ++level) {
                const std::optional<play::Level> record = play::Level::Load(chapter, level);
                if (!record) continue;
                std::vector<int> rows;
                for (const std::string& word : play::SplitWords(record->answersList))
                    rows.push_back(static_cast<int>(MyFunctions::ToLetters(word).size()));
                const play::GridLayout fit = play::GridLayout::Fit(rows, room, Game().gridLimits.mostPitch);
                const glm::vec2 block = play::GridLayout::BlockSize(rows) * fit.pitch;
                EXPECT_LE(block.x, room.max.x - room.min.x + 1e-4f) << chapter << "/" << level;
                EXPECT_LE(block.y, room.max.y - room.min.y + 1e-4f) << chapter << "/" << level;
                EXPECT_GE(0.9f * fit.pitch * pixelsPerUnit, kLeastCellPixels) << chapter << "/" << level;
                ++checked;
            }
        EXPECT_EQ(checked, 1250);
        engine::Resources::SetRoot(LEXO_TEST_DATA_DIR "/play");
    }
}

TEST_F(Grid, EveryCellOfTheLevelFitsTheScreenAboveTheWheel) {
    for (int level : {1, 2, 3, 4}) {
        Open(1, level);
        for (const engine::ObjectRef& row : Game().answersObjList)
            for (engine::Transform* cell : row->transform.Children()) {
                // Screen y grows downwards and world y upwards, which is why both vertical limits
                // below are checks for greater than: one for the top edge on the screen, the other
                // for the bottom edge in the world.
                const glm::vec2 screen = WorldToScreen(glm::vec2(cell->Position()));
                EXPECT_GT(screen.x, 0);
                EXPECT_LT(screen.x, 1080);
                EXPECT_GT(screen.y, 170);  // below the top bar
                EXPECT_GT(cell->Position().y, Game().matchedWordParent->Position().y + 0.8f);  // clear of the preview row
            }
    }
}

// A letter is one character however many bytes it takes: one tile, one cell, one step of the centring.
TEST_F(Grid, LettersOfTwoBytesAreOneTileAndOneCellEach) {
    // The wheel spells a word of three letters in four bytes, so splitting it by bytes would give
    // a fourth tile and broken characters.
    Open(3, 2);
    ASSERT_EQ(Wheel().size(), 3u);
    std::multiset<std::string> tiles;
    for (const auto& tile : Wheel()) tiles.insert(tile["letter"].get<std::string>());
    EXPECT_EQ(tiles, (std::multiset<std::string>{"\u00c7", "A", "Y"}));
    // Four rows in five draw coins: over ten grids a two-letter row counted in bytes would have paid.
    for (int grid = 0; grid < 10; ++grid) {
        // The first pass uses the grid opened above; later passes open the level again for a new
        // draw of coins.
        if (grid > 0) Open(3, 2);
        // The qualification is needed: inside this fixture the bare name Grid means the test
        // class, not the inherited method.
        for (const auto& row : PlayFixture::Grid()) {
            const std::string word = row["word"];
            EXPECT_EQ(row["cells"].size(), MyFunctions::ToLetters(word).size()) << word;
            // This word is two letters but three bytes, so it is the one row where a count in
            // bytes would pass for a longer word.
            if (word != "\u00c7A") continue;
            for (const auto& cell : row["cells"]) EXPECT_FALSE(cell["coin"]) << "a two-letter row never pays";
        }
    }
    for (const auto& row : Game().answersObjList) {
        float mean = 0;
        // Local positions leave out the root's place and scale, so this checks the centring within
        // the row alone.
        for (engine::Transform* cell : row->transform.Children())
            mean += cell->localPosition.x / static_cast<float>(row->transform.ChildCount());
        EXPECT_NEAR(mean, 0, 1e-4) << row->name;
    }
    Trace("\u00c7AY");
    StepSeconds(1);
    EXPECT_EQ(Game().myFoundAnswersList, std::vector<std::string>{"\u00c7AY"});
}

TEST_F(Grid, EnglishWordsKeepTheirEnglishCapitalsUnderATurkishLocale) {
    {
        const TurkishLocale turkish;
        if (!turkish.Available()) GTEST_SKIP() << "this machine has no tr_TR.UTF-8 locale";
        Open(3, 1);
    }
    for (const auto& row : PlayFixture::Grid()) {
        EXPECT_EQ(row["cells"].size(), 4u) << row["word"];
        EXPECT_NE(row["word"].get<std::string>().find('I'), std::string::npos) << row["word"];
    }
    std::multiset<std::string> tiles;
    for (const auto& tile : Wheel()) tiles.insert(tile["letter"].get<std::string>());
    EXPECT_EQ(tiles, (std::multiset<std::string>{"D", "I", "K", "S"}));
    Trace("DISK");
    StepSeconds(1);
    EXPECT_EQ(Game().myFoundAnswersList, std::vector<std::string>{"DISK"});
}
