// The moves between scenes, played through the headless backend with presses on the buttons'
// real positions and the back key: the fade before each load, the return rule, the menus' back
// key, the music rule, the switches and their remembered state.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "scenes/SceneList.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/PrefsKeys.h"
#include "shell/PersistantAudioSource.h"
#include "shell/UiController.h"
#include "support/PlayFixture.h"

using ::testing::ElementsAre;
using shell::UiController;
namespace Keys = MyFunctions::PrefsKeys;

// Plays whole scene changes and checks what the player would see, hear and find stored afterwards.
// The fixture's helpers load a scene, press the back key, sample the fade and collect the music
// started; one parameterized suite runs the same fade-and-load check over a table of moves, and
// the single tests cover what differs between scenes. Nothing happens until frames are stepped, so
// each action is followed by Step or StepSeconds before its effect is read. The Take calls empty
// the backend's records, so a test drains them first when it wants only the effects of its own
// press.
class SceneMoves : public PlayFixture {
protected:
    // Both are static and outlive a test, so what an earlier test in the same process left behind
    // would otherwise leak into this one. Taking the reported events and dropping the result
    // empties them.
    SceneMoves() {
        UiController::lastSceneName.clear();
        shared::AnalyticsCustomFunc::TakeReported();
    }
    // LoadScene only makes a swap due; the frames stepped after it bring the scene in, so callers
    // can look up the new scene's objects as soon as this returns.
    void Load(const std::string& scene) {
        engine->scenes.LoadScene(scene);
        Step(2);
    }
    std::string Active() const { return std::string(engine->scenes.ActiveName()); }
    // Looked up on every call because each scene brings its own camera and controller; a reference
    // kept across a load would point into the old scene. The main camera's object must carry a
    // UiController, as nothing here checks for null.
    UiController& Ui() const { return *engine::Camera::Main()->gameObject->GetComponent<UiController>(); }
    // Needs a scene that has a FadePanel. The splash has none, so calling this there would
    // dereference null.
    float FadeAlpha() const {
        return engine::GameObject::Find("FadePanel")->GetComponent<engine::CanvasGroup>()->alpha;
    }
    // The key is only queued; the one stepped frame delivers it. When a swap is already due, that
    // same frame also brings the new scene in, which the frame-of-arrival tests rely on.
    void Back() {
        headless->QueueBack();
        Step();
    }
    // Steps until a scene is loaded (at most two seconds); the fade's alpha on the last frame before.
    float AlphaBeforeTheSwap() {
        bool loaded = false;
        const auto listener = engine->scenes.sceneLoaded.AddListener([&](int) { loaded = true; });
        float alpha = FadeAlpha();
        for (int i = 0; i < 120 && !loaded; ++i) {
            // Sampled before the step, because the step that raises the flag has also replaced the
            // scene, and reading afterwards would give the new scene's panel.
            alpha = FadeAlpha();
            Step();
        }
        // The listener holds a reference to a local flag, so it must be gone before this returns
        // or a later load would write to a dead variable.
        engine->scenes.sceneLoaded.RemoveListener(listener);
        // No alpha is negative, so a load that never comes fails the callers' "greater than 0.99"
        // check even if the screen did go dark.
        return loaded ? alpha : -1;
    }
    // Steps until the next frame swaps a scene in (at most two seconds).
    void StepUntilASwapIsDue() {
        // Stops with the swap still pending, so the caller can queue input that the very next Step
        // handles together with the scene change. A failed assertion here leaves only this helper,
        // not the calling test.
        for (int i = 0; i < 120 && !engine->scenes.HasPending(); ++i) Step();
        ASSERT_TRUE(engine->scenes.HasPending());
    }
    // Taking the record drains every channel, so the clicks recorded so far are thrown away too.
    // Tests also call this with the result ignored, to forget the tracks already started.
    std::vector<std::string> Music() {
        std::vector<std::string> music;
        for (const auto& p : headless->Audio().TakePlayed())
            if (p.channel == engine::AudioOutput::Channel::Music) music.push_back(p.clip);
        return music;
    }
    // The picture at a path below a root object: "Root/Child/Leaf".
    std::string Picture(const std::string& path) const {
        // "MenuCanvas/BottomRow/MusicButton/Icon" looks up the root "MenuCanvas" and then
        // "BottomRow/MusicButton/Icon" below it. The path needs at least one slash: without it the
        // whole name would be searched for beneath itself.
        const auto slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        engine::Transform* leaf = root ? root->transform.Find(path.substr(slash + 1)) : nullptr;
        // A missing object comes back as text, so the comparison in the test fails with the path
        // in its message instead of crashing on a null pointer.
        if (!leaf) return "(no " + path + ")";
        return leaf->gameObject->GetComponent<engine::Image>()->picture;
    }
};

// --- moves -----------------------------------------------------------------------------------

struct MoveCase {
    const char* from;
    const char* opening;  // a button pressed first (a dialogue that holds the move's button), or ""
    const char* press;    // the move's button, or "back" for the back key
    const char* to;
};

// GoogleTest finds this overload through the argument's type and uses it to describe the
// parameter, so a failing row reads as a move and not as raw bytes.
void PrintTo(const MoveCase& m, std::ostream* out) {
    *out << m.from << " + " << m.press << " -> " << m.to;
}

class SceneMove : public SceneMoves, public ::testing::WithParamInterface<MoveCase> {};

// Each row passes through the same stages: wait until the scene is clear, open a dialogue if the
// button sits in one, make the move, then measure the fade on both sides of the swap. The alpha
// must be above 0.99 on the last old frame and below 0.01 half a second into the new scene.
TEST_P(SceneMove, CoversTheScreenThenLoadsTheNextSceneASecondLaterAndClearsAgain) {
    const MoveCase& move = GetParam();
    // The play scene is entered through the fixture's Open, so a level is chosen; the other scenes
    // load by name alone.
    if (std::string(move.from) == "GamePlay")
        Open(1, 1);
    else
        Load(move.from);
    // Gives the scene time to clear its own fade. Without this check, a screen still dark from
    // arrival could pass for the fade of the move.
    StepSeconds(0.5f);
    ASSERT_LT(FadeAlpha(), 0.01f) << "the scene came up clear";
    // Only some rows need this, such as "Chapter 1" before "Level 1". The 20 frames let the
    // dialogue open before the button inside it is pressed.
    if (*move.opening) {
        ASSERT_TRUE(Press(move.opening));
        Step(20);
    }
    if (std::string(move.press) == "back")
        Back();
    else
        ASSERT_TRUE(Press(move.press));
    // Has to come before AlphaBeforeTheSwap, which steps into the next scene, where Ui() finds a
    // different controller and animator.
    EXPECT_EQ(Ui().fadePanelAnimator->LastTrigger(), "FadeIn");
    EXPECT_GT(AlphaBeforeTheSwap(), 0.99f) << "the load came before the screen was covered";
    EXPECT_EQ(Active(), move.to);
    StepSeconds(0.5f);
    EXPECT_LT(FadeAlpha(), 0.01f) << "the new scene stays behind the fade";
}

// Leaving the level map for the menu has three rows, as the back key, BackButton and HomeButton
// are separate ways to the same place. A further move needs only a row, with the opening button
// filled in when the move's button sits inside a dialogue.
INSTANTIATE_TEST_SUITE_P(Moves, SceneMove,
                         ::testing::Values(MoveCase{"MenuScene", "", "PlayButton", "GamePlay"},
                                           MoveCase{"MenuScene", "", "ChapterMapButton", "LevelSelection"},
                                           MoveCase{"LevelSelection", "Chapter 1", "Level 1", "GamePlay"},
                                           MoveCase{"LevelSelection", "", "back", "MenuScene"},
                                           MoveCase{"LevelSelection", "", "BackButton", "MenuScene"},
                                           MoveCase{"LevelSelection", "", "HomeButton", "MenuScene"},
                                           MoveCase{"GamePlay", "PauseButton", "HomeButton", "MenuScene"},
                                           MoveCase{"GamePlay", "PauseButton", "ChapterMapButton",
                                                    "LevelSelection"}));

TEST_F(SceneMoves, ContinueAfterACompletedLevelLoadsThePlaySceneForTheNextLevel) {
    Open(1, 1);
    Trace("CAT");
    Trace("ACT");
    // The two traced words finish the level; the wait lets the completion play out so that
    // ContinueButton can be pressed.
    StepSeconds(2.5f);
    ASSERT_TRUE(Press("ContinueButton"));
    EXPECT_EQ(Ui().fadePanelAnimator->LastTrigger(), "FadeIn");
    // The scene's name is the same before and after, so the name alone could not show that
    // anything loaded. This can, since the helper gives -1 when no load comes.
    EXPECT_GT(AlphaBeforeTheSwap(), 0.99f);
    EXPECT_EQ(Active(), "GamePlay");
    EXPECT_EQ(shared::AppController::currentLevel, 2);
}

TEST_F(SceneMoves, TheSplashMovesOnToTheMenuWithoutAFadeAfterThreeSeconds) {
    Load("Splash");
    EXPECT_EQ(engine::GameObject::Find("FadePanel"), nullptr);
    // The two waits bracket the three seconds. Load has already stepped two frames, about 0.03 s,
    // so the checks fall near 2.93 s and 3.13 s.
    StepSeconds(2.9f);
    EXPECT_EQ(Active(), "Splash");
    StepSeconds(0.2f);
    EXPECT_EQ(Active(), "MenuScene");
}

TEST_F(SceneMoves, TheSplashIgnoresTheBackKey) {
    Load("Splash");
    Back();
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_EQ(Active(), "Splash");
}

TEST_F(SceneMoves, PlayReportsItselfPlaysTheClickThenItsOwnSoundAndOpensTheStoredLevel) {
    // Stored before the load, because the menu is expected to show the level on its button as soon
    // as it is up.
    engine::PlayerPrefs::SetInt(Keys::ChapterToPlay, 1);
    engine::PlayerPrefs::SetInt(Keys::LevelToPlay, 3);
    engine::PlayerPrefs::SetInt(Keys::ProceduralId, 3);
    Load("MenuScene");
    // Drops whatever sounded while the menu came in, so the list below holds the press alone.
    TakeSounds();
    EXPECT_EQ(engine::GameObject::Find("PlayButton")
                  ->transform.Find("LevelText")
                  ->gameObject->GetComponent<engine::Text>()
                  ->text,
              "Level 3");
    // Events reported during the load are dropped here, otherwise front() could be one of those
    // and not the button's.
    shared::AnalyticsCustomFunc::TakeReported();
    ASSERT_TRUE(Press("PlayButton"));
    // ElementsAre checks the order as well: the click has to come before the button's own sound.
    EXPECT_THAT(TakeSounds(), ElementsAre("click", "word_chime"));
    const auto events = shared::AnalyticsCustomFunc::TakeReported();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().key, "MainMenu");
    EXPECT_EQ(events.front().value, "PlayButton");
    StepSeconds(1.1f);
    EXPECT_EQ(Active(), "GamePlay");
    EXPECT_EQ(shared::AppController::currentLevel, 3);
}

// The first load ends the menu and, with it, the second tap's delayed load: one play scene comes.
TEST_F(SceneMoves, ASecondTapWithinTheFadeStillLandsInThePlaySceneOnce) {
    Load("MenuScene");
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(Press("PlayButton"));
    int loads = 0;
    // Attached after both presses and followed for 1.5 s. The second tap's load would be due about
    // a second after that tap, well inside this window, so a surviving one would raise the count
    // to 2.
    const auto listener = engine->scenes.sceneLoaded.AddListener([&](int) { ++loads; });
    StepSeconds(1.5f);
    engine->scenes.sceneLoaded.RemoveListener(listener);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Active(), "GamePlay");
}

TEST_F(SceneMoves, RateMarksTheGameRatedAndOpensItsStorePage) {
    Load("MenuScene");
    TakeSounds();
    ASSERT_TRUE(Press("RateButton"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::IsRated), 1);
    EXPECT_THAT(headless->TakeLinks(), ElementsAre("market://details?id=com.lexorama.wordgame"));
    EXPECT_THAT(TakeSounds(), ElementsAre("click"));
}

TEST_F(SceneMoves, MoreGamesJoinsThePublisherNameOnceAndReusesIt) {
    Load("MenuScene");
    // The links of both presses are identical, so they cannot show that the name was reused. The
    // log can: the joined name is written on the first press, and taking the lines in between
    // keeps the two presses apart.
    engine::Debug::BeginCapture();
    ASSERT_TRUE(Press("MoreGamesButton"));
    const auto firstLines = engine::Debug::TakeCaptured();
    ASSERT_TRUE(Press("MoreGamesButton"));
    const auto laterLines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    const std::string joined = "Lexorama+Word+Games";
    EXPECT_THAT(headless->TakeLinks(),
                ElementsAre("market://search?q=pub:" + joined, "market://search?q=pub:" + joined));
    EXPECT_THAT(firstLines, ::testing::Contains(joined));
    EXPECT_THAT(laterLines, ::testing::Not(::testing::Contains(::testing::HasSubstr("Lexorama"))));
}

TEST_F(SceneMoves, TheMenuQuitsOnTheBackKey) {
    Load("MenuScene");
    Back();
    EXPECT_TRUE(engine->QuitRequested());
}

// --- input in the frame a scene comes in ----------------------------------------------------

TEST_F(SceneMoves, AFingerPutDownOnTheMapAsThePlaySceneComesInTracesNoLetter) {
    Open(1, 1);
    // This first visit only measures where a wheel tile stands on the scene's first frame, so that
    // the finger can later land exactly there when the scene comes in again from the map.
    engine->scenes.LoadScene("GamePlay");
    Step();
    const glm::vec2 tile{Wheel()[0]["screen"][0], Wheel()[0]["screen"][1]};  // where it stands on the first frame
    Load("LevelSelection");
    ASSERT_TRUE(Press("Chapter 1"));
    Step();
    ASSERT_TRUE(Press("Level 1"));
    StepUntilASwapIsDue();
    // The finger goes down while the swap is due, so the next Step sees both the touch and the new
    // scene. The word is checked while the finger is held and again after it lifts, as either
    // could have picked up the letter.
    Down(tile);
    Step();
    ASSERT_EQ(Active(), "GamePlay");
    Step();  // still held
    EXPECT_FALSE(shared::AppController::clickOnTile);
    EXPECT_TRUE(shared::AppController::current_Word.empty());
    Up(tile);
    Step();
    EXPECT_TRUE(shared::AppController::current_Word.empty());
}

TEST_F(SceneMoves, TheBackKeyInTheFrameTheMenuComesInDoesNotQuitIt) {
    Load("LevelSelection");
    Back();  // back to the menu, behind the fade
    StepUntilASwapIsDue();
    // This press shares its frame with the swap, as the assertion below confirms. The extra Step
    // after it would catch a quit that came one frame late.
    Back();
    ASSERT_EQ(Active(), "MenuScene");
    Step();
    EXPECT_FALSE(engine->QuitRequested());
    Back();
    EXPECT_TRUE(engine->QuitRequested()) << "the next press is the menu's";
}

TEST_F(SceneMoves, ExitGameQuitsAndSaysSo) {
    Load("MenuScene");
    engine::Debug::BeginCapture();
    Ui().ExitGame();
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_THAT(lines, ::testing::Contains("Exit Event Called..."));
}

TEST_F(SceneMoves, ASceneThatIsNotInTheListLeavesThePlayerWhereTheyAreWithTheScreenClear) {
    Load("MenuScene");
    // The two seconds outlast the one-second delay before a load, so the failed load has been
    // tried by then. The PlayButton press afterwards shows that the controller still accepts a
    // move and is not stuck in the failed one.
    Ui().LoadLevel("Nowhere");
    StepSeconds(2);
    EXPECT_EQ(Active(), "MenuScene");
    EXPECT_LT(FadeAlpha(), 0.01f);
    ASSERT_TRUE(Press("PlayButton"));
    StepSeconds(1.1f);
    EXPECT_EQ(Active(), "GamePlay");
}

// --- the play scene's back key ---------------------------------------------------------------

TEST_F(SceneMoves, ThePlaySceneBackKeyOpensThePauseAndASecondPressClosesIt) {
    Open(1, 1);
    // The same key both opens and closes the pause. canMakeLine is false while it is open, so no
    // word can be traced beneath it, and must be true again after closing.
    Back();
    Step(20);
    EXPECT_EQ(Game().pauseDialogue->LastTrigger(), "Open");
    EXPECT_FALSE(shared::AppController::canMakeLine);
    Back();
    Step(20);
    EXPECT_EQ(Game().pauseDialogue->LastTrigger(), "Close");
    EXPECT_TRUE(shared::AppController::canMakeLine);
    EXPECT_EQ(Active(), "GamePlay");
}

// --- buttons answer with a sound ---------------------------------------------------------------

TEST_F(SceneMoves, EveryMenuButtonClicksOnce) {
    for (const char* button :
         {"MusicButton", "SoundButton", "RateButton", "MoreGamesButton", "ChapterMapButton"}) {
        // Loaded afresh for each button, because a press may start a move away from the menu, as
        // ChapterMapButton does.
        Load("MenuScene");
        TakeSounds();
        ASSERT_TRUE(Press(button));
        EXPECT_THAT(TakeSounds(), ElementsAre("click")) << button;
        // The audio sources outlive a scene load, so without this the buttons after SoundButton
        // would be pressed with the sound channel still at volume 0.
        if (UiController::soundAudioSource->Volume() == 0)
            Ui().SoundOnOff();  // the sound switch muted itself
    }
}

TEST_F(SceneMoves, PlaySceneButtonsClickAndTheShuffleSoundsItsOwn) {
    Open(1, 1);
    // A sequence played in one scene, not independent cases: PauseButton comes before ResumeButton
    // because it opens the dialogue that holds it. Changing the order can leave a button out of
    // reach.
    for (const char* button :
         {"PauseButton", "ResumeButton", "ExtraWordsButton", "CloseButton", "SkipButton", "LaterButton"}) {
        ASSERT_TRUE(Press(button));
        Step(20);
        EXPECT_THAT(TakeSounds(), ElementsAre("click")) << button;
    }
    ASSERT_TRUE(Press("ShuffleButton"));
    EXPECT_THAT(TakeSounds(), ElementsAre("shuffle"));
}

// --- music and the switches ------------------------------------------------------------------

TEST_F(SceneMoves, TheMenuTrackRestartsOnEveryMenuLoadAndThePlayTrackStartsOnceFromTheMenu) {
    Load("MenuScene");
    // Forgets the track started by the first load, so the next check can only be met by a restart.
    Music();
    Load("MenuScene");
    EXPECT_THAT(Music(), ElementsAre("music_menu"));
    ASSERT_TRUE(Press("PlayButton"));
    StepSeconds(1.1f);
    EXPECT_THAT(Music(), ElementsAre("music_play"));
    // Two ways from play to play follow, the replay button and a direct ReloadLevel. Neither may
    // start the track again, and one check after both covers them.
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(Press("ReplayButton"));
    StepSeconds(1.1f);
    Game().ReloadLevel();
    StepSeconds(1.1f);
    EXPECT_TRUE(Music().empty()) << "play to play keeps the track";
    Game().GoToLevel("MenuScene");
    StepSeconds(1.1f);
    EXPECT_THAT(Music(), ElementsAre("music_menu"));
}

// A loop still being decoded ahead when its scene loads does not hold up the frame: it starts
// once it is ready, and only once.
TEST_F(SceneMoves, AMusicLoopStillBeingDecodedStartsOnceItIsReady) {
    engine::AudioClip::SetFolder(std::filesystem::path(LEXO_GENERATED_DIR) / "sounds");  // nothing decoded yet
    engine::AudioClip::PrefetchAll();
    Load("MenuScene");
    std::vector<std::string> music = Music();
    // Decoding takes real time, which stepped frames alone do not provide, hence the sleep. The
    // loop gives up after 400 rounds of 5 ms, about two seconds, and then the check below fails on
    // an empty list.
    for (int i = 0; i < 400 && music.empty(); ++i) {
        usleep(5000);
        Step();
        music = Music();
    }
    EXPECT_THAT(music, ElementsAre("music_menu"));
    Step(3);
    EXPECT_TRUE(Music().empty()) << "started once";
}

TEST_F(SceneMoves, MusicMutedInTheMenuStaysMutedInPlayAndTheSwitchThereShowsIt) {
    Load("MenuScene");
    ASSERT_TRUE(Press("MusicButton"));
    EXPECT_EQ(UiController::musicAudioSource->Volume(), 0);
    EXPECT_EQ(Picture("MenuCanvas/BottomRow/MusicButton/Icon"), "music_off");
    ASSERT_TRUE(Press("PlayButton"));
    StepSeconds(1.1f);
    ASSERT_EQ(Active(), "GamePlay");
    EXPECT_EQ(UiController::musicAudioSource->Volume(), 0);
    ASSERT_TRUE(Press("PauseButton"));
    Step(20);
    const std::string icon = "DialogueCanvas/PauseDialogue/Panel/Card/MusicButton/Icon";
    EXPECT_EQ(Picture(icon), "music_off");
    // The play scene's switch must start from the remembered mute. One that assumed the music was
    // on would mute it again at this press and leave the volume at 0.
    ASSERT_TRUE(Press("MusicButton"));
    EXPECT_EQ(UiController::musicAudioSource->Volume(), 1) << "the first press does what the picture says";
    EXPECT_EQ(Picture(icon), "music_on");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::MusicMuted), 0);
}

TEST_F(SceneMoves, TheSoundSwitchMutesTheSoundChannelAndRemembersIt) {
    Load("MenuScene");
    ASSERT_TRUE(Press("SoundButton"));
    EXPECT_EQ(UiController::soundAudioSource->Volume(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::SoundMuted), 1);
    EXPECT_EQ(Picture("MenuCanvas/BottomRow/SoundButton/Icon"), "sound_off");
    // The reload makes the button's picture anew, so "sound_off" here has to come from the
    // remembered state and not from the press.
    Load("MenuScene");
    EXPECT_EQ(Picture("MenuCanvas/BottomRow/SoundButton/Icon"), "sound_off");
    ASSERT_TRUE(Press("SoundButton"));
    EXPECT_EQ(UiController::soundAudioSource->Volume(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::SoundMuted), 0);
}

// A second run over the same store: the audio object is made again and reads the choices back.
TEST_F(SceneMoves, MuteChoicesOutliveARestart) {
    // The process id and the test's name keep test programs running side by side out of each
    // other's folder. It is cleared first in case an earlier process with the same id left one.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("mute-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    auto run = [&](auto&& body) {
        // The old engine goes first, so its store is closed before the next engine opens the same
        // folder.
        engine.reset();
        shared::AppController::ResetToProgramStart();
        auto backend = std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920));
        // Read before the move below, which leaves the unique pointer empty. The engine owns the
        // backend from then on, so this raw pointer is good only until the next reset.
        headless = backend.get();
        engine = std::make_unique<engine::Engine>(std::move(backend), engine::EngineConfig{.dataDir = dir});
        scenes::RegisterScenes(engine->scenes);
        Load("MenuScene");
        body();
        engine->NotifyQuit();
    };
    run([&] { ASSERT_TRUE(Press("MusicButton")); });
    run([&] {
        EXPECT_EQ(UiController::musicAudioSource->Volume(), 0);
        // Only the music was muted, so full volume here shows that the two choices are stored
        // apart.
        EXPECT_EQ(UiController::soundAudioSource->Volume(), 1);
        EXPECT_EQ(Picture("MenuCanvas/BottomRow/MusicButton/Icon"), "music_off");
    });
    engine.reset();
    std::filesystem::remove_all(dir);
}

// --- the platform settings each scene asks for -----------------------------------------------

TEST_F(SceneMoves, PlayKeepsTheScreenAwakeTheMenusLeaveItToTheSystemAndEverySceneAsksForSixtyFrames) {
    std::vector<int> sleepRequests;
    // The event is reached through a static function and outlives this test, while the listener
    // writes to a local vector; it is therefore removed at the end.
    const auto listener =
        engine::Screen::SleepTimeoutChanged().AddListener([&](int t) { sleepRequests.push_back(t); });
    struct Case {
        const char* scene;
        int sleep;
    };
    for (const Case c :
         {Case{"MenuScene", engine::Screen::kSystemSetting}, Case{"GamePlay", engine::Screen::kNeverSleep},
          Case{"LevelSelection", engine::Screen::kSystemSetting}}) {
        // Set to 30 before each load, so a 60 read afterwards must have been asked for by that
        // scene and cannot be left over from the one before.
        engine::Application::SetTargetFrameRate(30);
        Load(c.scene);
        EXPECT_EQ(engine::Screen::SleepTimeout(), c.sleep) << c.scene;
        EXPECT_EQ(sleepRequests.back(), c.sleep) << c.scene << ": the platform was told";
        EXPECT_EQ(engine::Application::TargetFrameRate(), 60) << c.scene;
    }
    engine::Application::SetTargetFrameRate(30);
    Load("Splash");
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    engine::Screen::SleepTimeoutChanged().RemoveListener(listener);
}
