// What the play scene reads and sets up when it opens.
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "play/AppController.h"
#include "support/PlayFixture.h"

using engine::PlayerPrefs;
using play::AppController;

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
    PlayerPrefs::SetInt(" Level ", 1);
    PlayerPrefs::SetInt("ProceduralId", 6);
    engine->scenes.LoadScene("GamePlay");
    Step();
    EXPECT_EQ(AppController::currentChapter, 2);
    EXPECT_EQ(AppController::currentLevel, 1);
    EXPECT_EQ(Game().levelNumText->text, "Level 6");
    EXPECT_FALSE(PlayerPrefs::HasKey("Chapter 2 Level 1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Chapter 1 Level 1"));
}

TEST_F(StartUp, APositionWithoutARecordPlaysTheFirstLevelAndSaysSo) {
    PlayerPrefs::SetInt("Chapter ", 77);
    PlayerPrefs::SetInt(" Level ", 3);
    engine::Debug::BeginCapture();
    engine->scenes.LoadScene("GamePlay");
    Step();
    EXPECT_TRUE(engine::Debug::Contains("no level record for chapter 77 level 3"));
    engine::Debug::EndCapture();
    EXPECT_EQ(Game().myLevel->word, "tca");
    EXPECT_EQ(AppController::currentChapter, 1);
    EXPECT_EQ(Game().myAnswersList.size(), 2u);
}

TEST_F(StartUp, ATraceHeldWhenALevelCompletesDoesNotReachIntoTheNext) {
    Open(1, 1);
    Trace("CAT");
    Down(TileScreen('A'));
    Step();
    Move(TileScreen('C'));
    Step();
    ASSERT_EQ(AppController::current_Word, "AC");
    Game().LevelComplete();  // as a skip would, with the finger still down
    Step();
    Open(1, 2);
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_FALSE(AppController::clickOnTile);
    EXPECT_EQ(AppController::lineIndex, 0);
}
