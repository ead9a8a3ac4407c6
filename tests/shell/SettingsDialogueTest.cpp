// The settings dialogue: its switches act at once on the game and every choice outlives a restart
// of the program on the same store (LevelDB on disk).
#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/MotionSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/OtlpExporter.h"
#include "play/MatchedWordTileScript.h"
#include "scenes/Palette.h"
#include "scenes/SceneList.h"
#include "shared/AppController.h"
#include "shared/GameSettings.h"
#include "shell/SettingsDialogue.h"
#include "shell/UiController.h"
#include "support/PlayFixture.h"

using shared::GameSettings;
using shell::SettingsDialogue;
using Row = SettingsDialogue::Row;

// Tests the settings dialogue against a store on disk, and plays a restart by throwing the engine
// away and building another over the same folder. Start makes that fresh program, OpenSettings
// takes the player's way through a level and its pause dialogue, and the small readers look at
// live objects to see whether a switch took hold. Some choices also set process-wide flags, which
// the destructor puts back so that later tests are not affected.
class Settings : public PlayFixture {
protected:
    // The folder is named by process id alone, so tests in one process share the path. Clearing it
    // before Start keeps an earlier test's choices out.
    Settings() : dir(std::filesystem::temp_directory_path() / ("lexo-settings-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        Start();
    }
    ~Settings() override {
        // Destroyed first, so the store is closed before its folder is deleted below.
        engine.reset();
        engine::MotionSettings::SetReduced(false);
        platform::OtlpExporter::DefaultInstance().SetConsent(false);  // process-wide, like the flag above
        std::filesystem::remove_all(dir);
    }
    // A fresh program on the test's store folder.
    void Start() {
        // The old engine has to let go of the store before a new one opens the same folder.
        engine.reset();
        auto backend = std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920));
        headless = backend.get();
        engine = std::make_unique<engine::Engine>(std::move(backend), engine::EngineConfig{.dataDir = dir});
        scenes::RegisterScenes(engine->scenes);
        // The process itself does not end, so statics would keep their values across the restart,
        // and a choice still in memory could pass for one read back from disk.
        shared::AppController::ResetToProgramStart();
        play::GameController::ResetStaticsToProgramStart();
    }
    // Leaves two dialogues open, the settings above the pause, and tests close them in that order.
    // The frames after each press give the dialogue time to open before the next button is
    // pressed.
    void OpenSettings() {
        Open(1, 1);
        ASSERT_TRUE(Press("PauseButton"));
        Step(20);
        ASSERT_TRUE(Press("SettingsButton"));
        Step(20);
        ASSERT_TRUE(Dialogue().IsOpen());
    }
    SettingsDialogue& Dialogue() { return *SettingsDialogue::instance(); }
    // The row's number is used as the index, so the switches must be stored in the order of the
    // Row values.
    std::string State(Row row) { return Dialogue().switches[static_cast<std::size_t>(row)].state->text; }
    // Reads the first cell of the first answer, so it gives the hidden colour only while that
    // answer has not been found.
    engine::Color HiddenCellColour() {
        const engine::GameObject* cell = Game().answersObjList.front()->transform.GetChild(0)->gameObject;
        return cell->GetComponent<engine::SpriteRenderer>()->color;
    }
    float WheelLetterSize() {
        const engine::Transform* tile = Game().centerOfGivenWord->GetChild(0);
        return tile->GetChild(0)->GetChild(0)->gameObject->GetComponent<engine::Text>()->fontSize;
    }

    std::filesystem::path dir;
};

TEST_F(Settings, EveryChoiceOutlivesARestart) {
    struct Case {
        const char* button;
        Row row;
    };
    OpenSettings();
    for (const Case c : {Case{"MusicSwitch", Row::Music}, Case{"SoundSwitch", Row::Sound},
                         Case{"ColourSafeSwitch", Row::ColourSafePalette}, Case{"LargeLettersSwitch", Row::LargeLetters},
                         Case{"ReducedMotionSwitch", Row::ReducedMotion}, Case{"AnalyticsSwitch", Row::AnalyticsConsent}}) {
        // Each switch is pressed once and must flip from whatever it was: a row that was on now
        // reads "Off". The checks after the restart then expect music and sound off and the other
        // four on.
        const bool before = Dialogue().IsOn(c.row);
        ASSERT_TRUE(Press(c.button));
        EXPECT_NE(Dialogue().IsOn(c.row), before) << c.button;
        EXPECT_EQ(State(c.row), before ? "Off" : "On");
    }
    Start();  // the program ends and starts again on the same store
    EXPECT_TRUE(GameSettings::ColourSafe());
    EXPECT_FLOAT_EQ(GameSettings::LetterScale(), GameSettings::kLargeLetterScale);
    EXPECT_FLOAT_EQ(GameSettings::FlightScale(), GameSettings::kReducedFlightScale);
    OpenSettings();
    for (Row row : {Row::ColourSafePalette, Row::LargeLetters, Row::ReducedMotion, Row::AnalyticsConsent})
        EXPECT_EQ(State(row), "On");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AnalyticsConsent", 0), 1);  // the key the consent question answers
    for (Row row : {Row::Music, Row::Sound}) EXPECT_EQ(State(row), "Off");  // muted, as the switches keep it
    EXPECT_TRUE(engine::MotionSettings::Reduced());  // shakes and particles stand still from the first scene
    EXPECT_FLOAT_EQ(shell::UiController::musicAudioSource->Volume(), 0);
}

TEST_F(Settings, TheColourSafePaletteAndLargerLettersChangeTheLivePuzzleAtOnce) {
    OpenSettings();
    EXPECT_EQ(HiddenCellColour(), scenes::Palette::StandardLook.cellHidden);
    // Measured before the switch is pressed, so the enlarged size is checked as a ratio and the
    // test does not depend on the wheel's base size.
    const float standard = WheelLetterSize();
    ASSERT_TRUE(Press("ColourSafeSwitch"));
    ASSERT_TRUE(Press("LargeLettersSwitch"));
    Step();
    EXPECT_EQ(HiddenCellColour(), scenes::Palette::ColourSafeLook.cellHidden);
    EXPECT_FLOAT_EQ(WheelLetterSize(), standard * GameSettings::kLargeLetterScale);
    ASSERT_TRUE(Press("SettingsDoneButton"));
    Step(20);
    EXPECT_FALSE(Dialogue().IsOpen());
    EXPECT_FALSE(shared::AppController::canMakeLine);  // the pause dialogue is still open beneath
    ASSERT_TRUE(Press("ResumeButton"));
    Trace("CAT");  // an accepted word's tiles carry the colour-safe mark
    // The loop skips children that are not word tiles and would pass without finding one; the flag
    // makes the test fail unless at least one tile shows its mark.
    bool sawMark = false;
    for (engine::Transform* child : Game().matchedWordParent->Parent()->Children()) {
        if (!child->gameObject->GetComponent<play::MatchedWordTileScript>()) continue;
        engine::GameObject* accepted = child->GetChild(1)->gameObject;
        EXPECT_EQ(accepted->GetComponent<engine::SpriteRenderer>()->color, scenes::Palette::ColourSafeLook.accepted);
        sawMark = sawMark || accepted->transform.GetChild(0)->gameObject->ActiveSelf();
    }
    EXPECT_TRUE(sawMark);
}

TEST_F(Settings, ReducedMotionHalvesTheFlights) {
    // Set directly and before the level opens, as this test is about the flight's length and not
    // about the switch.
    GameSettings::Set(GameSettings::Choice::ReducedMotion, true);
    Open(1, 1);
    Trace("CAT");
    Step();
    // Counted so that the loop cannot pass on no tiles at all: CAT has three letters, so three
    // tiles must be in flight.
    int flying = 0;
    for (engine::Transform* child : Game().matchedWordParent->Parent()->Children()) {
        const auto* tile = child->gameObject->GetComponent<play::MatchedWordTileScript>();
        if (!tile) continue;
        ++flying;
        EXPECT_FLOAT_EQ(tile->dur, 0.5f);
    }
    EXPECT_EQ(flying, 3);
}

TEST_F(Settings, MusicAndSoundAreTheSameStateAsTheSceneSwitches) {
    OpenSettings();
    auto* ui = Dialogue().uiController;
    ASSERT_TRUE(Press("MusicSwitch"));
    EXPECT_TRUE(ui->isMusic);  // muted, as the pause dialogue's switch would have it
    EXPECT_FLOAT_EQ(shell::UiController::musicAudioSource->Volume(), 0);
    // The second press goes through the same switch and must bring the volume back to 1, so it
    // follows the state the first press left.
    ASSERT_TRUE(Press("MusicSwitch"));
    EXPECT_FLOAT_EQ(shell::UiController::musicAudioSource->Volume(), 1);
}

TEST_F(Settings, TheBackKeyClosesTheSettingsFirstInTheMenuAndInThePauseDialogue) {
    engine->scenes.LoadScene("MenuScene");
    Step(40);
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Dialogue().IsOpen());
    // In the menu the back key normally quits, so this press must be used up by the open dialogue.
    // In the pause dialogue below, the first press closes the settings, leaving canMakeLine false,
    // and only the second closes the pause.
    Back();
    EXPECT_FALSE(Dialogue().IsOpen());
    EXPECT_FALSE(engine->QuitRequested());  // the menu did not quit
    OpenSettings();
    Back();
    EXPECT_FALSE(Dialogue().IsOpen());
    EXPECT_FALSE(shared::AppController::canMakeLine);  // the pause dialogue stays
    Back();
    EXPECT_TRUE(shared::AppController::canMakeLine);
}
