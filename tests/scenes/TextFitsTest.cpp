// No label is clipped: every scene, with each dialogue and notice it can open, at the supported
// screen shapes, measured by the real font through the SDL renderer's text fitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "play/GameController.h"
#include "shared/GameSettings.h"
#include "support/TextFitFixture.h"

namespace {

const ScreenShape Shapes[] = {
    {"Phone1080x1920", {1080, 1920}},
    {"TallPhone1080x2400", {1080, 2400}},
    {"Tablet1536x2048", {1536, 2048}},
};

using TextFits = TextFitFixture;

TEST_P(TextFits, OnTheMainMenuItsSettingsAndEveryDialogueItCanOpen) {
    ShowScene("MenuScene");
    ExpectLabelsFit("the main menu");
    ASSERT_TRUE(Press("SettingsButton"));
    Step(30);
    ExpectLabelsFit("the settings");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every menu dialogue and notice");
}

TEST_P(TextFits, OnThePlaySceneItsPauseAndEveryDialogueItCanOpen) {
    ShowScene("GamePlay");
    ExpectLabelsFit("the play scene");
    ASSERT_TRUE(Press("PauseButton"));
    Step(30);
    ExpectLabelsFit("the pause dialogue");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every play dialogue and notice");
}

TEST_P(TextFits, OnTheLevelCompleteDialogueWithItsRealTexts) {
    ShowScene("GamePlay");
    for (const std::string& word : std::vector<std::string>(Game().myAnswersList)) {
        Trace(word);
        StepSeconds(1.5f);
    }
    StepSeconds(3);
    ASSERT_TRUE(Game().levelCompleteDialogue->gameObject->transform.Find("Panel")->gameObject->ActiveSelf());
    ExpectLabelsFit("the level-complete dialogue");
}

// The settings title's size as drawn, with larger letters on or off.
float SettingsTitleSize(engine::Engine& engine) {
    std::string error;
    const auto labels = engine::OffscreenRenderer::FitLabels(engine, &error);
    EXPECT_TRUE(labels) << error;
    for (const engine::FittedLabel& label : labels ? *labels : std::vector<engine::FittedLabel>{})
        if (label.text->text == "Settings" && label.text->gameObject->name == "Title") return label.fontSize;
    ADD_FAILURE() << "no settings title";
    return 0;
}

TEST_P(TextFits, LargerLettersEnlargeAnOpenDialoguesTextWhichStillFits) {
    ShowScene("MenuScene");
    ASSERT_TRUE(Press("SettingsButton"));
    Step(30);
    const float standard = SettingsTitleSize(*engine);
    shared::GameSettings::Set(shared::GameSettings::Choice::LargeLetters, true);
    Step();
    EXPECT_GT(SettingsTitleSize(*engine), standard * 1.1f);
    ExpectLabelsFit("the settings in larger letters");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every menu dialogue and notice in larger letters");
    shared::GameSettings::Set(shared::GameSettings::Choice::LargeLetters, false);
}

TEST_P(TextFits, OnTheChapterMapAndItsHiddenParts) {
    ShowScene("LevelSelection");
    ExpectLabelsFit("the chapter map");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every part of the chapter map");
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFits, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
