// Screen fitting, scene changes behind the fade, and the shared sound channel.
#include <climits>

#include <gmock/gmock.h>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "shared/MyPrefsValues.h"

#include <map>
#include "shell/PersistantAudioSource.h"
#include "shell/UiController.h"
#include "support/PlayFixture.h"

using shell::UiController;

// Checks how the interface controller fits the screen, times its scene loads and shares its music
// and sound channels. SceneChanges gives the tests the controller of the current scene, and two
// parameterized suites build on it: one compares fixed layout values for a table of screen sizes,
// the other compares drawn rectangles before and after a live resize. The layout tests mostly set
// the screen size before loading the scene, while the resize suite also changes it under a running
// one. Frames are stepped by hand, so delays are checked by counting them.
TEST(UiControllerAspect, RoundsTheScreenRatioToTwoPlacesWithHalvesToEven) {
    struct Case {
        int w, h;
        float r;
    };
    // 800 by 1280 is exactly 0.625, a tie between 0.62 and 0.63; the even last digit wins, so 0.62
    // is expected where rounding halves up would give 0.63. The comparison is exact, so the result
    // must be the very float the literal stands for.
    for (const Case c : {Case{1080, 1920, 0.56f}, Case{800, 1280, 0.62f}, Case{1080, 1800, 0.6f}, Case{720, 1080, 0.67f},
                         Case{1536, 2048, 0.75f}, Case{720, 1440, 0.5f}, Case{1080, 2340, 0.46f}, Case{1080, 2400, 0.45f}})
        EXPECT_EQ(UiController::AspectValue(c.w, c.h), c.r) << c.w << "x" << c.h;
}

class SceneChanges : public PlayFixture {
protected:
    // Fetched anew on each call, as every scene has its own camera and controller. It must not be
    // called in a scene whose main camera lacks one.
    UiController& Ui() { return *engine::Camera::Main()->gameObject->GetComponent<UiController>(); }
};

TEST_F(SceneChanges, TallScreensRearrangeThePlayScene) {
    // Set before the level opens, so the scene is fitted to the tall screen as it comes in. At
    // 1080 by 2400 the ratio is 0.45; the view grows from 7 to 8.14 and the part below the words
    // moves from -3.75 to -4.49.
    headless->SetScreenSize({1080, 2400});
    Open(1, 1);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 8.14f);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->transform().Position().y, -0.25f);
    EXPECT_FLOAT_EQ(Ui().belowWordsParent->Position().y, -4.49f);
    EXPECT_EQ(Ui().canvas->matchWidthOrHeight, 0);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
}

TEST_F(SceneChanges, OrdinaryScreensKeepTheLayout) {
    Open(1, 1);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 7);
    EXPECT_FLOAT_EQ(Ui().belowWordsParent->Position().y, -3.75f);
}

TEST_F(SceneChanges, LoadLevelFadesThenLoadsASecondLater) {
    Open(1, 1);
    Ui().LoadLevel("MenuScene");
    EXPECT_EQ(Ui().fadePanelAnimator->LastTrigger(), "FadeIn");
    // At 60 frames a second the load is due after about 60 frames: 59 must still show the old
    // scene, and 62 in all must show the new one.
    Step(59);
    EXPECT_EQ(engine->scenes.ActiveName(), "GamePlay");
    Step(3);
    EXPECT_EQ(engine->scenes.ActiveName(), "MenuScene");
}

TEST_F(SceneChanges, TheMusicFollowsTheScenes) {
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    // Each call drains the record, so a check sees only the tracks started since the one before.
    auto played = [&] {
        std::vector<std::string> music;
        for (const auto& p : headless->Audio().TakePlayed())
            if (p.channel == engine::AudioOutput::Channel::Music) music.push_back(p.clip);
        return music;
    };
    EXPECT_THAT(played(), ::testing::ElementsAre("music_menu"));
    engine->scenes.LoadScene("GamePlay");
    Step(2);
    EXPECT_THAT(played(), ::testing::ElementsAre("music_play"));
    engine->scenes.LoadScene("GamePlay");  // the next level: the play track runs on
    Step(2);
    EXPECT_TRUE(played().empty());
    // The object found by name must be the persistent instance itself, so a later scene load has
    // not put another one in its place.
    EXPECT_EQ(engine::GameObject::Find("AudioSources"), shell::PersistantAudioSource::instance()->gameObject);
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    EXPECT_THAT(played(), ::testing::ElementsAre("music_menu"));
}

TEST_F(SceneChanges, SoundsPlayOnTheSoundChannelWithALoudnessFromHalfToFull) {
    Open(1, 1);
    // Fifty clicks are enough to show the spread as well as the limits. If the loudness is drawn
    // evenly from 0.5 to 1, the chance that none falls below 0.6 is 0.8 to the power 50, about
    // 0.00001, and the same holds for none above 0.9.
    for (int i = 0; i < 50; ++i) Ui().BttnClickSound();
    const auto played = headless->Audio().TakePlayed();
    ASSERT_EQ(played.size(), 50u);
    float lowest = 1, highest = 0;
    for (const auto& p : played) {
        EXPECT_EQ(p.channel, engine::AudioOutput::Channel::Sound);
        lowest = std::min(lowest, p.volume);
        highest = std::max(highest, p.volume);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 0.9f);
}

TEST_F(SceneChanges, TheFirstPressOfTheMusicSwitchMutesAndTheSecondBringsItBack) {
    Open(1, 1);
    Ui().MusicOnOff();
    EXPECT_EQ(UiController::musicAudioSource->Volume(), 0);
    EXPECT_EQ(Ui().musicBttn->picture, "music_off");
    Ui().MusicOnOff();
    EXPECT_EQ(UiController::musicAudioSource->Volume(), 1);
    EXPECT_EQ(Ui().musicBttn->picture, "music_on");
}

TEST_F(SceneChanges, TheSplashGrantsTheStartingCoinsOnceAndMovesOnAfterThreeSeconds) {
    engine->scenes.LoadScene("Splash");
    Step();
    EXPECT_EQ(Coins(), 200);
    StepSeconds(3.1f);
    EXPECT_EQ(engine->scenes.ActiveName(), "MenuScene");
    // An amount other than 200, so a second grant of the starting coins would show. The count of 2
    // below stands for the two splash loads.
    MyFunctions::MyPrefsValues::SetCoins(37);
    engine->scenes.LoadScene("Splash");
    Step();
    EXPECT_EQ(Coins(), 37);
    EXPECT_EQ(MyFunctions::MyPrefsValues::GetGamesPlayCount(), 2);
}

TEST_F(SceneChanges, TheStartCounterStopsAtTheTopOfTheRange) {
    // Adding one to INT_MAX would overflow a signed int, so the counter has to stay where it is.
    MyFunctions::MyPrefsValues::SetGamesPlayedCount(INT_MAX);
    MyFunctions::MyPrefsValues::SetCoins(37);
    engine->scenes.LoadScene("Splash");
    Step();
    EXPECT_EQ(MyFunctions::MyPrefsValues::GetGamesPlayCount(), INT_MAX);
    EXPECT_EQ(Coins(), 37) << "a wrapped counter would read as a first start";
}

TEST_F(SceneChanges, TheBackKeyInTheMainMenuQuitsTheGame) {
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    headless->QueueBack();
    Step();
    EXPECT_TRUE(engine->QuitRequested());
}

// The menu's links: the store page and the publisher's games open, or the notice says why not.
TEST_F(SceneChanges, TheMenusLinksOpenOrShowTheNoticeWhereNothingOpensThem) {
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    auto* ui = dynamic_cast<shell::UiController*>(shared::SceneUi::OfMainCamera());
    ASSERT_NE(ui, nullptr);
    engine::GameObject* notice = ui->noOpenerNotice;  // one notice for both buttons
    for (const bool opener : {true, false}) {
        headless->SetLinkOpener(opener);
        for (const char* button : {"RateButton", "MoreGamesButton"}) {
            SCOPED_TRACE(std::string(button) + (opener ? " with an opener" : " without one"));
            // Hidden before each press, so what shows afterwards comes from this button and not
            // from the one pressed before it.
            notice->SetActive(false);
            ASSERT_TRUE(Press(button));
            EXPECT_EQ(notice->ActiveSelf(), !opener);
            // Where nothing can open a link, none may be recorded either; the notice and the link
            // exclude each other.
            EXPECT_EQ(headless->TakeLinks().size(), opener ? 1u : 0u);
        }
    }
}

// --- the aspect table ------------------------------------------------------------------------

struct AspectCase {
    int w, h;
    float menuMatch;  // the main menu's canvas weight after fitting (the scene sets 1)
    bool tall;        // the play screen is rearranged; the menus scale by width
};

void PrintTo(const AspectCase& c, std::ostream* out) { *out << c.w << "x" << c.h; }

class AspectTable : public SceneChanges, public ::testing::WithParamInterface<AspectCase> {};

// Takes one screen size through the menu, the level map and the play scene. The size is set before
// the first load, so every scene is fitted to it on arrival.
TEST_P(AspectTable, FitsTheMenuCanvasAndArrangesThePlayScreen) {
    const AspectCase c = GetParam();
    headless->SetScreenSize({c.w, c.h});
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    EXPECT_EQ(Ui().canvas->matchWidthOrHeight, c.menuMatch);
    engine->scenes.LoadScene("LevelSelection");
    Step(2);
    EXPECT_EQ(Ui().canvas->matchWidthOrHeight, c.tall ? 0 : 1) << "the chapter map";
    Open(1, 1);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, c.tall ? 8.14f : 7.0f);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->transform().Position().y, c.tall ? -0.25f : 0.0f);
    EXPECT_FLOAT_EQ(Ui().belowWordsParent->Position().y, c.tall ? -4.49f : -3.75f);
    // The play scene has three canvases, and all must take the same weight: 0 on a tall screen, 1
    // otherwise.
    for (engine::CanvasScaler* scaler : {Ui().canvas, Ui().gamePlayCanvas, Ui().foundWordsCanvas})
        EXPECT_EQ(scaler->matchWidthOrHeight, c.tall ? 0 : 1);
}

// The rows lie on both sides of the switch to the tall layout: 720 by 1440, ratio 0.5, is the
// widest tall screen here, and 1080 by 1920, about 0.56, the narrowest ordinary one. They do not
// settle what happens between the two.
INSTANTIATE_TEST_SUITE_P(Screens, AspectTable,
                         ::testing::Values(AspectCase{1080, 1920, 1, false}, AspectCase{1080, 1800, 1, false},
                                           AspectCase{720, 1080, 1, false}, AspectCase{1536, 2048, 1, false},
                                           AspectCase{720, 1440, 0, true}, AspectCase{1080, 2340, 0, true},
                                           AspectCase{1080, 2400, 0, true}, AspectCase{800, 1280, 1, false},
                                           AspectCase{600, 1024, 1, false}));

// --- a live resize ---------------------------------------------------------------------------

// Where the play screen's pieces are drawn, in pixels: the interface's and the wheel's.
std::map<std::string, glm::vec4> DrawnRects(engine::Engine& engine) {
    // Laid out first, so that the rectangles collected below follow the screen's current size.
    engine::DrawList::Layout(engine.world);
    std::map<std::string, glm::vec4> rects;
    for (const engine::DrawItem& item : engine::DrawList::Build(engine.world, engine::Camera::Main())) {
        const std::string& name = item.graphic->gameObject->name;
        if (name != "ShuffleButton" && name != "HintButton" && name != "HintPrice" && name != "LevelPill" &&
            name != "CoinPill" && name != "PauseButton" && name != "Disc" && name != "WheelDisc")
            continue;
        // The transform may flip an axis, so the lower corner of the local rectangle need not be
        // the lower one on the screen. Taking the minimum and maximum below gives left, top, right
        // and bottom in either case.
        const glm::vec2 a = glm::vec2(item.toScreen * glm::vec4(item.rectMin, 0, 1));
        const glm::vec2 b = glm::vec2(item.toScreen * glm::vec4(item.rectMax, 0, 1));
        // The running number keeps pieces with the same name apart, such as two graphics both
        // called "Disc". It counts the pieces kept so far, so keys from two calls match only if
        // the pieces are drawn in the same order.
        rects[name + "#" + std::to_string(rects.size())] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                            std::max(a.y, b.y)};
    }
    return rects;
}

class LiveResize : public SceneChanges, public ::testing::WithParamInterface<glm::ivec2> {};

// Takes four pictures of the same level: opened at the new size, opened at 540 by 960, then
// resized live to the new size and back. The third must match the first and the fourth the second.
TEST_P(LiveResize, LaysThePlayScreenOutAsAFreshStartAtTheNewSizeAndBack) {
    const glm::ivec2 to = GetParam();
    headless->SetScreenSize(to);
    Open(1, 2);
    const auto fresh = DrawnRects(*engine);
    headless->SetScreenSize({540, 960});
    Open(1, 2);
    const auto original = DrawnRects(*engine);
    // Only the size changes here and a single frame passes, with no scene load, so the controller
    // has to rearrange a running scene within that frame.
    headless->SetScreenSize(to);
    Step();
    const auto resized = DrawnRects(*engine);
    headless->SetScreenSize({540, 960});
    Step();
    const auto back = DrawnRects(*engine);
    // Checked before the loop, whose at() calls throw when a key is missing.
    ASSERT_EQ(resized.size(), fresh.size());
    for (const auto& [name, rect] : fresh) {
        for (int i = 0; i < 4; ++i) {
            // Half a pixel of tolerance allows for rounding in the transforms without hiding a
            // piece that is out of place.
            EXPECT_NEAR(resized.at(name)[i], rect[i], 0.5f) << name << " after the resize";
            EXPECT_NEAR(back.at(name)[i], original.at(name)[i], 0.5f) << name << " back at the start size";
        }
        EXPECT_GE(rect.x, 0) << name << " stays on the screen";
        EXPECT_LE(rect.z, to.x) << name << " stays on the screen";
    }
}

// Both sizes have the ratio 0.45 and the start size 0.5625, so each resize crosses from the
// ordinary layout to the tall one and back, once by narrowing the screen and once by making it
// taller.
INSTANTIATE_TEST_SUITE_P(Sizes, LiveResize, ::testing::Values(glm::ivec2(432, 960), glm::ivec2(540, 1200)));
