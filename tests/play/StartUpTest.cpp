// What the play scene reads and sets up when it opens.
#include <algorithm>
#include <climits>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "shared/AppController.h"
#include "support/PlayFixture.h"

using engine::PlayerPrefs;
using shared::AppController;

// These tests store a position and counters, load the play scene, step a frame and compare what
// the scene shows with what it left in the store. Stored values have to be written before
// LoadScene, because the opening scene is what reads and corrects them. The last test drives the
// pointer instead and checks trace state that outlives a scene.
class StartUp : public PlayFixture {};

TEST_F(StartUp, TheFirstStartEverPlaysTheFirstLevelAndOpensIt) {
    engine->scenes.LoadScene("GamePlay");
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter 1 Level 1"), 1);
    EXPECT_EQ(Game().myLevel->word, "tca");
    EXPECT_EQ(Game().levelNumText->text, "Level 1");
    EXPECT_EQ(Game().levelNumTextInLevelComplete->text, "1");
    EXPECT_EQ(Game().coinsText->text, "0");
}

TEST_F(StartUp, TheStoredPositionPicksTheRecordAndTheLabelShowsTheGlobalNumber) {
    PlayerPrefs::SetInt("Chapter ", 2);
    // The spaces belong to the keys, one trailing and one leading. With five levels to a chapter,
    // chapter 2 level 1 has the global number (2 - 1) * 5 + 1 = 6.
    PlayerPrefs::SetInt(" Level ", 1);
    PlayerPrefs::SetInt("ProceduralId", 6);
    engine->scenes.LoadScene("GamePlay");
    Step();
    EXPECT_EQ(AppController::currentChapter, 2);
    EXPECT_EQ(AppController::currentLevel, 1);
    EXPECT_EQ(Game().levelNumText->text, "Level 6");
    // Unlike the very first start, opening at a stored position writes no unlock mark, neither for
    // the level played nor for the first level.
    EXPECT_FALSE(PlayerPrefs::HasKey("Chapter 2 Level 1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Chapter 1 Level 1"));
}

TEST_F(StartUp, ABrokenRecordPlaysTheNextOneThatLoadsAndNeverMovesThePlayerBack) {
    PlayerPrefs::SetInt("Chapter ", 2);
    PlayerPrefs::SetInt(" Level ", 2);  // its record names a word the wheel cannot make
    PlayerPrefs::SetInt("ProceduralId", 7);
    // Capturing starts before the load, since the complaint about the record is logged while the
    // scene opens.
    engine::Debug::BeginCapture();
    engine->scenes.LoadScene("GamePlay");
    Step();
    const std::vector<std::string> lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Levels/Chapter_2/Lvl_2") != std::string::npos; }),
              1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("chapter 2 level 2 is missing or broken; playing chapter 2 level 3 instead") != std::string::npos;
    }));
    EXPECT_EQ(AppController::currentLevel, 3);
    // The replacement is stored as well as played: position, unlock mark and global number move on
    // together, here from 7 to 8.
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter 2 Level 3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 8);
    EXPECT_EQ(Game().levelNumText->text, "Level 8");
    EXPECT_TRUE(Game().brokenLevelNotice->ActiveSelf());
    EXPECT_EQ(Game().myAnswersList.size(), 2u);
    // Completion counts on from the replacement. Counting from the broken level 2 would store 3
    // again.
    Game().LevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 9);
}

TEST_F(StartUp, APositionPastTheLastRecordPlaysTheNextOneAfterItWithoutALineForEachGap) {
    PlayerPrefs::SetInt("Chapter ", 77);
    PlayerPrefs::SetInt(" Level ", 3);
    engine::Debug::BeginCapture();
    engine->scenes.LoadScene("GamePlay");
    Step();
    // Chapter 77 level 3 is number 383 and the level played is 1250, so 867 positions are passed
    // over and a line for each would far exceed this bound.
    EXPECT_LE(engine::Debug::TakeCaptured().size(), 5u);
    engine::Debug::EndCapture();
    EXPECT_EQ(AppController::currentChapter, 250);
    EXPECT_EQ(AppController::currentLevel, 5);
    EXPECT_EQ(Game().levelNumText->text, "Level 1250");
}

TEST_F(StartUp, StoredValuesOutOfRangeAreKeptInRangeWhenRead) {
    // Chapters below 1 become 1, levels are held to 1..5 and extra words to 0..10, with the dot
    // lit at 10. The INT_MIN and INT_MAX rows catch arithmetic done before the clamping.
    const struct {
        int chapter, level, extraWords;
        int playedChapter, playedLevel, extraWordsMade;
        bool dot;
    } cases[] = {
        {INT_MIN, 1, -3, 1, 1, 0, false},
        {1, 99, 25, 1, 5, 10, true},
        {-4, INT_MIN, INT_MAX, 1, 1, 10, true},
        {1, 2, INT_MIN, 1, 2, 0, false},
    };
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("Chapter ", c.chapter);
        PlayerPrefs::SetInt(" Level ", c.level);
        PlayerPrefs::SetInt("ExtraWords", c.extraWords);
        engine->scenes.LoadScene("GamePlay");
        Step();
        EXPECT_EQ(AppController::currentChapter, c.playedChapter) << c.chapter;
        EXPECT_EQ(AppController::currentLevel, c.playedLevel) << c.level;
        EXPECT_EQ(play::GameController::currentExtraWordsMade, c.extraWordsMade) << c.extraWords;
        EXPECT_EQ(Game().extraWordNotificationDot->ActiveSelf(), c.dot) << c.extraWords;
        // The bare level serves as the global number because all the rows end in chapter 1.
        EXPECT_EQ(Game().levelNumText->text, "Level " + std::to_string(c.playedLevel));
    }
}

TEST_F(StartUp, ALevelNumberLeftBehindThePositionIsMendedToTheLevelPlayed) {
    PlayerPrefs::SetInt("Chapter ", 1);
    PlayerPrefs::SetInt(" Level ", 3);
    // 498 would fit chapter 100 level 3. The position wins over the number, giving 3.
    PlayerPrefs::SetInt("ProceduralId", 498);
    engine->scenes.LoadScene("GamePlay");
    Step();
    EXPECT_EQ(Game().levelNumText->text, "Level 3");
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 3);
}

TEST_F(StartUp, ATraceHeldWhenALevelCompletesDoesNotReachIntoTheNext) {
    Open(1, 1);
    Trace("CAT");
    Down(TileScreen('A'));
    Step();
    Move(TileScreen('C'));
    Step();
    // Proves a trace is under way, so the empty values checked below mean something.
    ASSERT_EQ(AppController::current_Word, "AC");
    Game().LevelComplete();  // as a skip would, with the finger still down
    Step();
    Open(1, 2);
    // These are static members, which a scene load does not reset by itself.
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_FALSE(AppController::clickOnTile);
    EXPECT_EQ(AppController::lineIndex, 0);
}
