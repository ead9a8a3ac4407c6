// Pause, replay, reload and skip.
#include "engine/Animator.h"
#include "engine/Application.h"
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"
#include "support/TestAdsAdapter.h"

using engine::PlayerPrefs;
using shared::AppController;

class Pause : public PlayFixture {
protected:
    // The key is only queued by the first call; the frame after it is what lets the game act on
    // it.
    void PressBack() {
        headless->QueueBack();
        Step();
    }
    // Looks at the first child of the dialogue, not at the dialogue object itself. The child
    // follows the opening and closing with some delay, so tests step about 20 frames before
    // asking.
    bool PauseOpen() { return Game().pauseDialogue->gameObject->transform.GetChild(0)->gameObject->ActiveSelf(); }
};

TEST_F(Pause, TheBackKeyOpensThePauseDialogueAndResumeClosesIt) {
    Open(1, 1);
    PressBack();
    Step(20);
    EXPECT_TRUE(PauseOpen());
    // canMakeLine is the shared switch for tracing: off while a dialogue covers the tiles, on
    // again once it has closed.
    EXPECT_FALSE(AppController::canMakeLine);
    ASSERT_TRUE(Press("ResumeButton"));
    Step(20);
    EXPECT_FALSE(PauseOpen());
    EXPECT_TRUE(AppController::canMakeLine);
}

// Pressing the pause button is itself a touch on the screen, so it could light the trail that
// follows the finger. The trail has to be dark both under the dialogue and after it closes.
TEST_F(Pause, ThePressOnThePauseButtonLeavesNoFingerTrailBehindTheDialogueOrAfterIt) {
    Open(1, 1);
    const engine::GameObject* trail = Game().tapFollowTrail->gameObject;
    ASSERT_TRUE(Press("PauseButton"));
    Step(20);
    ASSERT_TRUE(PauseOpen());
    EXPECT_FALSE(trail->ActiveSelf());
    ASSERT_TRUE(Press("ResumeButton"));
    Step(20);
    EXPECT_FALSE(trail->ActiveSelf());
    // Tracing still lights it while the finger is down.
    Down(TileScreen('C'));
    Step();
    EXPECT_TRUE(trail->ActiveSelf());
    Up(TileScreen('C'));
    Step();
    EXPECT_FALSE(trail->ActiveSelf());
}

TEST_F(Pause, TheBackKeyClosesAnOpenDialogueInsteadOfPausingAndDoesNothingAfterCompletion) {
    Open(1, 1);
    Game().ShowExtraWordsDialogue();
    Step(20);
    PressBack();
    Step(20);
    EXPECT_FALSE(PauseOpen());
    // The back key went to the dialogue that was open, and the pause dialogue stayed shut.
    EXPECT_EQ(Game().extraWordsDialogue->LastTrigger(), "Exit");
    EXPECT_TRUE(AppController::canMakeLine);
    Trace("CAT");
    Trace("ACT");
    // The level counts as complete only after the last word has been revealed, so time must pass
    // before the flag is checked.
    StepSeconds(0.7f);
    ASSERT_TRUE(AppController::levelComplete);
    PressBack();
    Step(20);
    EXPECT_FALSE(PauseOpen());
}

// A replay resets what belongs to the attempt (hint price, hidden letters, rows) and leaves what
// belongs to the player (coins, extra words already counted).
TEST_F(Pause, ReplayResetsThePriceAndTheGridAndKeepsFoundExtraWordsSpent) {
    Open(1, 2, 500);
    Trace("RAIN");
    Trace("PAINT");
    StepSeconds(1);
    Game().ShowHint();
    StepSeconds(1);
    Game().ShowHint();
    StepSeconds(1.5f);
    // Read after both hints have finished taking their coins, so the comparison after the replay
    // shows that it neither charges nor refunds.
    const int coins = Coins();
    // Two hints have brought the price up from its starting 60.
    ASSERT_EQ(Game().numOfCoinsToDecrease, 80);
    // Discards the events reported so far, so the list checked below holds only what the pause
    // dialogue sends.
    shared::AnalyticsCustomFunc::TakeReported();
    Game().ShowPausedDialogue();
    Step(20);
    ASSERT_TRUE(Press("ReplayButton"));
    EXPECT_EQ(Game().numOfCoinsToDecrease, 60);
    EXPECT_EQ(Coins(), coins);
    // One hint entry for each letter of the grid again, so the letters revealed by words and hints
    // are back among the hidden ones.
    EXPECT_EQ(static_cast<int>(Game().hintList.size()), Game().numOfTotalChars);
    EXPECT_EQ(Game().answersObjList.size(), 4u);
    // The list of rows is already right, but the children of the parent are counted a frame later,
    // once the old rows have gone.
    Step();
    EXPECT_EQ(Game().wordsGridParent->ChildCount(), 4u);
    for (const auto& row : Grid())
        for (const auto& cell : row["cells"]) EXPECT_FALSE(cell["shown"]);
    std::vector<std::string> values;
    for (const auto& e : shared::AnalyticsCustomFunc::TakeReported())
        if (e.key == "PauseDialogue") values.push_back(e.value);
    // One press on replay reports two values in this order, because replaying also resumes.
    EXPECT_EQ(values, (std::vector<std::string>{"Resume", "Replay"}));
    Step(70);
    // RAIN is traced a second time and the count stays at 1, so a replay cannot be used to collect
    // the same extra word again.
    Trace("RAIN");
    EXPECT_EQ(play::GameController::currentExtraWordsMade, 1);  // still spent
    Trace("PAINT");
    StepSeconds(1);
    // Only the row of PAINT is looked at: an answer, unlike an extra word, can be solved afresh
    // after a replay.
    for (const auto& row : Grid()) {
        if (row["word"] != "PAINT") continue;
        for (const auto& cell : row["cells"]) EXPECT_TRUE(cell["shown"]);
    }
}

// Replays twice so that a shift made by each rebuild would add up and show against the position
// taken at the start.
TEST_F(Pause, AThreeRowGridStaysInPlaceAcrossReplays) {
    Open(1, 3);
    const glm::vec3 before = Game().wordsGridParent->Position();
    Game().ReplayGame();
    Step();
    Game().ReplayGame();
    Step();
    EXPECT_NEAR(Game().wordsGridParent->Position().y, before.y, 1e-4);
    // A NaN or infinite cell position would point to a layout that divided by zero, and the parent
    // position alone would not reveal it.
    for (const auto& row : Game().answersObjList)
        for (engine::Transform* cell : row->transform.Children()) EXPECT_TRUE(std::isfinite(cell->Position().y));
}

TEST_F(Pause, AWatchedSkipVideoCompletesTheLevel) {
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    // Fixes the answer to whether the network can be reached, so the result does not depend on the
    // machine. The override outlives the level, so it is cleared at the end.
    engine::Application::SetReachabilityOverride(true);
    Open(1, 1);
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    EXPECT_FALSE(AppController::canMakeLine);
    ASSERT_TRUE(Press("WatchButton"));
    // A second press before the video has ended; it must not lead to a second skip.
    ASSERT_TRUE(Press("WatchButton"));
    adapter->WatchToTheEnd();
    EXPECT_TRUE(AppController::levelComplete);
    // The blanks are part of the key. The value 2 is the level after the one skipped.
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);
    adapter->WatchToTheEnd();
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);  // one video, one skip
    engine::Application::SetReachabilityOverride(std::nullopt);
}

// Frame by frame from the close of a watched skip video to the level-complete dialogue: the top
// banner shows only while a dialogue covers the play screen, so the grid never loses its top bar
// to it, and the level-complete dialogue still opens with it a second after the reward.
// The skip button is no video-for-coins offer: its own picture, its name beneath it.
TEST_F(Pause, TheSkipButtonReadsAsSkipNotAsAVideoOffer) {
    Open(1, 1);
    const engine::GameObject* skip = engine::GameObject::Find("SkipButton");
    // Fatal, since the button is dereferenced to reach its icon and caption.
    ASSERT_TRUE(skip);
    const auto* icon = skip->transform.Find("Icon")->gameObject->GetComponent<engine::Image>();
    EXPECT_EQ(icon->picture, "skip");
    for (const char* offer : {"video_reward", "video"}) EXPECT_NE(icon->picture, offer);
    EXPECT_EQ(skip->transform.Find("Caption")->gameObject->GetComponentInChildren<engine::Text>()->text,
              "Skip");
    ASSERT_TRUE(Press("SkipButton"));
    EXPECT_EQ(Game().skipDialogue->LastTrigger(), "Open");
}

// Follows the top banner from the opened skip dialogue, through the video, to the level-complete
// dialogue, checking each frame in between.
TEST_F(Pause, AfterASkipVideoTheGridKeepsItsTopBarUntilTheLevelCompleteDialogueOpens) {
    engine::Application::SetReachabilityOverride(true);
    // Installed before the level opens, so that this adapter serves the banners and the video.
    platform::HouseAdsAdapter* ads = InstallHouseAds();
    ASSERT_NE(ads, nullptr);
    Open(1, 1);
    platform::Banner* top = nullptr;
    for (const platform::MyBanner& banner : ads->Banners)
        if (banner.BannerPosition == platform::BannerPos::Top) top = banner.banner;
    ASSERT_NE(top, nullptr);
    // The cast to HouseBanner relies on the adapter installed above being the one that made the
    // banner.
    auto shown = [top] { return static_cast<platform::HouseBanner*>(top)->IsShown(); };
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    ASSERT_TRUE(shown());
    ASSERT_TRUE(Press("WatchButton"));
    ASSERT_TRUE(ads->IsShowing());
    // Runs slightly past the length of the video, so that it has ended by the time the advert is
    // closed.
    StepSeconds(ads->settings.rewardedVideoSeconds + 0.1f);
    ASSERT_TRUE(Press("CloseAdvert"));
    int frames = 0;
    // Stops at the first frame in which the level-complete dialogue has been triggered. The limit
    // of 120 frames keeps the test from hanging if that never happens.
    for (; Game().levelCompleteDialogue->LastTrigger() != "Show" && frames < 120; ++frames) {
        const bool underDialogue = Game().skipDialogue->LastTrigger() == "Open";
        // Reads as: if the banner shows, the skip dialogue must still be open. A hidden banner
        // passes in any frame.
        EXPECT_TRUE(!shown() || underDialogue) << "frame " << frames << ": a banner over the grid's top bar";
        Step();
    }
    EXPECT_TRUE(AppController::levelComplete);
    EXPECT_EQ(Game().skipDialogue->LastTrigger(), "Close");
    // At 60 frames a second a full second is 60 frames; 59 leaves one frame for rounding.
    EXPECT_GE(frames, 59);  // a second after the reward
    EXPECT_TRUE(shown());   // the level-complete dialogue has its banner
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(Pause, HomeLeavesForTheMenuBehindTheFade) {
    Open(1, 1);
    Game().ShowPausedDialogue();
    Step(20);
    ASSERT_TRUE(Press("HomeButton"));
    // Long enough for the fade to cover the screen and the scene to change behind it.
    StepSeconds(1.2f);
    EXPECT_EQ(engine->scenes.ActiveName(), "MenuScene");
}

// --- a level completes, advances and counts once -----------------------------------------------

TEST_F(Pause, AReplayPressedAfterTheLevelCompletedUnderThePauseDialogueOnlyClosesIt) {
    // The back key comes right after the last answer, so the pause dialogue opens while the reveal
    // is running and the level completes beneath it.
    Open(1, 1);
    Trace("CAT");
    Trace("ACT");
    PressBack();  // the last word is still being revealed
    Step(20);
    ASSERT_TRUE(PauseOpen());
    StepSeconds(0.5f);
    ASSERT_TRUE(AppController::levelComplete);
    ASSERT_TRUE(Press("ReplayButton"));
    Step(20);
    EXPECT_FALSE(PauseOpen());
    EXPECT_TRUE(AppController::levelComplete);
    // The words are traced again to show that the finished level takes no more input: the level
    // number, ProceduralId and the play count below have each moved on only once.
    Trace("CAT");
    Trace("ACT");
    // Covers the delay between completion and the level-complete dialogue.
    StepSeconds(1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);
    EXPECT_EQ(Game().levelCompleteDialogue->LastTrigger(), "Show");
}

TEST_F(Pause, NoPauseSkipOrHintIsOfferedBetweenCompletionAndTheDialogue) {
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    engine::Application::SetReachabilityOverride(true);
    Open(1, 1);
    Trace("CAT");
    Trace("ACT");
    StepSeconds(0.5f);
    ASSERT_TRUE(AppController::levelComplete);
    // Coins and hidden letters are noted here, so a hint sold during the gap would show in either.
    const int coins = Coins();
    const std::size_t hidden = Game().hintList.size();
    // The handlers are called directly, not through their buttons, so each has to refuse by itself
    // once the level is complete.
    Game().ShowPausedDialogue();
    Game().ShowHint();
    Game().SkipButton();
    Game().SkipWatchVideo();
    adapter->WatchToTheEnd();
    Step(30);
    EXPECT_FALSE(PauseOpen());
    // No video was ever started, so the adapter had no reward to give when told to finish.
    EXPECT_EQ(adapter->videosShown, 0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Game().hintList.size(), hidden);
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(Pause, OneSkipAdvancesOneLevelAndNoHintIsSoldAfterIt) {
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    engine::Application::SetReachabilityOverride(true);
    Open(1, 1);
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    adapter->WatchToTheEnd();
    ASSERT_TRUE(AppController::levelComplete);
    Step(30);
    EXPECT_EQ(Game().skipDialogue->LastTrigger(), "Close");
    const int coins = Coins();
    // After a skip the level is complete, so the hint handler must leave the coins untouched.
    Game().ShowHint();
    StepSeconds(0.5f);
    EXPECT_EQ(Coins(), coins);
    Game().SkipWatchVideo();  // a second watch, had the dialogue stayed open
    adapter->WatchToTheEnd();
    StepSeconds(1);
    // Two watches were tried and one counted: the level is 2, not 3.
    EXPECT_EQ(PlayerPrefs::GetInt(" Level "), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ProceduralId"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ChapterPlayed1LevelPlayed1"), 1);
    engine::Application::SetReachabilityOverride(std::nullopt);
}

// --- a replay ends the old level before the new one exists -------------------------------------

TEST_F(Pause, AReplayDuringARevealCountsNoOldCellIntoTheNewLevel) {
    // The reveal steps every 0.1 s; a replay at each frame offset meets a step in some of them.
    for (int offset = 0; offset <= 24; ++offset) {
        Open(1, 2);
        Trace("PAINT");
        // At 60 frames a second a reveal step comes every 6 frames, so offsets 0 to 24 cover four
        // steps and the frames around them.
        Step(offset);
        Game().ReplayGame();
        // Gives a reveal left over from the old level time to run on; it would then raise
        // solvedChars or show a cell in the new grid.
        Step(40);
        EXPECT_EQ(AppController::solvedChars, 0) << offset;
        EXPECT_EQ(static_cast<int>(Game().hintList.size()), Game().numOfTotalChars) << offset;
        for (const auto& row : Grid())
            for (const auto& cell : row["cells"]) EXPECT_FALSE(cell["shown"]) << offset;
    }
}

TEST_F(Pause, AReplayDuringAHintDrainTakesTheWholePriceOnceAndStartsAtSixty) {
    Open(1, 2, 500);
    Game().ShowHint();
    // Five frames in, the coins are still being counted down, so the replay interrupts the drain.
    Step(5);
    Game().ReplayGame();
    // Time for a drain that survived the replay to take more than its share.
    Step(60);
    EXPECT_EQ(Game().numOfCoinsToDecrease, 60);
    EXPECT_TRUE(Game().hintReadytoBeClicked);
    // 500 less one price of 60. Stopping the drain halfway would leave more than 440, charging
    // twice would leave 380.
    EXPECT_EQ(Coins(), 440);
    EXPECT_EQ(Game().coinsText->text, "440");
}

TEST_F(Pause, AReplayStartsWithAnEmptyTraceAfterOneFrozenByTheBackKey) {
    Open(1, 2);
    Down(TileScreen('R'));
    Step();
    Move(TileScreen('A'));
    Step();
    // The finger is still down and no release is ever sent, so the unfinished trace is in place
    // when the dialogue opens.
    ASSERT_EQ(AppController::current_Word, "RA");
    PressBack();
    Step(20);
    ASSERT_TRUE(Press("ReplayButton"));
    Step(70);
    EXPECT_EQ(AppController::current_Word, "");
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 0u);
    // If RA had survived the replay, this T would turn it into RAT. A lone T must add no extra
    // word.
    Trace("T");
    EXPECT_TRUE(Game().myFoundExtraWordsList.empty());
}
