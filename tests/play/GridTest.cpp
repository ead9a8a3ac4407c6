// The answer grid: its size rules by number of rows, and one cell per letter.
#include <set>

#include "engine/GameObject.h"
#include "support/PlayFixture.h"
#include "support/TurkishLocale.h"
#include "util/Letters.h"

class Grid : public PlayFixture {};

TEST_F(Grid, RowsPitchesAndScalesFollowTheNumberOfRows) {
    struct Case {
        int level;
        int rows;
        glm::vec2 rootPosition;
        float rootScale;
        float cellScale;
        float pitch;     // world distance between neighbouring cells of a row
        float rowPitch;  // world distance between neighbouring rows
    };
    const Case cases[] = {
        {1, 2, {0, 2.92f}, 2.1f, 1.1f, 2.1f / 1.53f, 1.1f * 2.1f / 1.53f},
        {3, 3, {0, 2.9f}, 1.368f, 1.0f, 1.368f, 1.05f * 1.368f},
        {2, 4, {0, 2.9f}, 1.11f, 1.0f, 1.11f, 1.05f * 1.11f},
        {4, 5, {0, 2.93f}, 0.92f, 1.0f, 0.92f, 1.05f * 0.92f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Open(1, c.level);
        ASSERT_EQ(play::GameController::numberOfRows, c.rows);
        engine::Transform* root = Game().wordsGridParent;
        EXPECT_NEAR(root->Position().x, c.rootPosition.x, 1e-4);
        EXPECT_NEAR(root->Position().y, c.rootPosition.y, 1e-4);
        EXPECT_NEAR(root->localScale.x, c.rootScale, 1e-4);
        EXPECT_EQ(root->localScale.z, 0);
        std::size_t cells = 0;
        for (int r = 0; r < c.rows; ++r) {
            engine::Transform& row = Game().answersObjList[r]->transform;
            EXPECT_EQ(row.gameObject->name, Game().myAnswersList[r]);
            float mean = 0;
            for (std::size_t i = 0; i < row.ChildCount(); ++i) {
                EXPECT_NEAR(row.GetChild(i)->localScale.x, c.cellScale, 1e-4);
                mean += row.GetChild(i)->Position().x / row.ChildCount();
                if (i > 0) {
                    EXPECT_NEAR(row.GetChild(i)->Position().x - row.GetChild(i - 1)->Position().x, c.pitch, 1e-3);
                }
            }
            EXPECT_NEAR(mean, 0, 1e-3);  // every row is centred
            if (r > 0) {
                const float step = Game().answersObjList[r - 1]->transform.GetChild(0)->Position().y -
                                   row.GetChild(0)->Position().y;
                EXPECT_NEAR(step, c.rowPitch, 1e-3);
            }
            cells += row.ChildCount();
        }
        EXPECT_EQ(Game().hintList.size(), cells);
        EXPECT_EQ(Game().numOfTotalChars, static_cast<int>(cells));
    }
}

TEST_F(Grid, EveryCellOfTheLevelFitsTheScreenAboveTheWheel) {
    for (int level : {1, 2, 3, 4}) {
        Open(1, level);
        for (const engine::ObjectRef& row : Game().answersObjList)
            for (engine::Transform* cell : row->transform.Children()) {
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
    Open(3, 2);
    ASSERT_EQ(Wheel().size(), 3u);
    std::multiset<std::string> tiles;
    for (const auto& tile : Wheel()) tiles.insert(tile["letter"].get<std::string>());
    EXPECT_EQ(tiles, (std::multiset<std::string>{"\u00c7", "A", "Y"}));
    // Four rows in five draw coins: over ten grids a two-letter row counted in bytes would have paid.
    for (int grid = 0; grid < 10; ++grid) {
        if (grid > 0) Open(3, 2);
        for (const auto& row : PlayFixture::Grid()) {
            const std::string word = row["word"];
            EXPECT_EQ(row["cells"].size(), MyFunctions::ToLetters(word).size()) << word;
            if (word != "\u00c7A") continue;
            for (const auto& cell : row["cells"]) EXPECT_FALSE(cell["coin"]) << "a two-letter row never pays";
        }
    }
    for (const auto& row : Game().answersObjList) {
        float mean = 0;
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
