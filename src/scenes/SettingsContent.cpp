/*
 * Builds the settings dialogue from a table: an entry of kRows becomes a label, a state text and a
 * switch, and BuildRow registers those widgets with the SettingsDialogue component under the
 * entry's Row value. A press reaches that component by the operation name stored in the table.
 * Build fills in the component's fields, adds the rows, calls Refresh, and last puts a back-key
 * handler ahead of those already in ui.
 */
#include "scenes/SettingsContent.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "shell/SettingsDialogue.h"
#include "shell/UiController.h"

namespace scenes {

using K = SceneKit;
using Row = shell::SettingsDialogue::Row;

namespace {

struct RowContent {
    Row row;
    const char* name;
    const char* label;
    const char* operation;
};

// The order here is the order on screen, top to bottom. The slot in switches comes from row, not
// from the position in the table, so entries can change places without rewiring. Operation names
// are plain strings, so the compiler does not notice a misspelt one.
constexpr RowContent kRows[] = {
    {Row::Music, "Music", "Music", "ToggleMusic"},
    {Row::Sound, "Sound", "Sound", "ToggleSound"},
    {Row::ColourSafePalette, "ColourSafe", "Colour-safe palette", "ToggleColourSafePalette"},
    {Row::LargeLetters, "LargeLetters", "Larger letters", "ToggleLargeLetters"},
    {Row::ReducedMotion, "ReducedMotion", "Reduced motion", "ToggleReducedMotion"},
    {Row::AnalyticsConsent, "Analytics", "Share usage data", "ToggleAnalyticsConsent"},
};

// Row i is centred at 380 - 140 * i, which puts the sixth at -320. A seventh would land at -460
// and run into the Done button at -500, so another row needs a taller card or a smaller step.
constexpr float kRowHeight = 140, kFirstRowY = 380;

// A row: the label on the left, "On"/"Off" and a switch (track and knob) on the right; the whole
// switch is the button.
void BuildRow(engine::GameObject* card, shell::SettingsDialogue& settings, const RowContent& content, float y) {
    engine::Text* label = K::Label(card, std::string(content.name) + "Label", {.position = {-90, y}, .size = {520, 100}},
                                   content.label, 46, Palette::TextDark);
    label->horizontal = engine::Text::HorizontalAlign::Left;
    engine::Text* state = K::Label(card, std::string(content.name) + "State", {.position = {175, y}, .size = {110, 100}},
                                   "Off", 38, Palette::TextDark);
    engine::Button* toggle = K::TextButton(card, std::string(content.name) + "Switch",
                                           {.position = {310, y}, .size = {150, 80}}, "", Palette::ButtonSecondary,
                                           Palette::TextDark, &settings, content.operation);
    engine::Image* knob = K::Shape(toggle->gameObject, "Knob", {.size = {64, 64}}, engine::Shape::Circle,
                                   Palette::CardWhite);
    // The Row value is the index, so switches must have a slot for each value used in kRows.
    settings.switches[static_cast<std::size_t>(content.row)] = {
        .track = toggle->gameObject->GetComponent<engine::Image>(),
        .knob = knob->gameObject->GetComponent<engine::RectTransform>(),
        .state = state};
}

}  // namespace

shell::SettingsDialogue* SettingsContent::Build(engine::GameObject* canvas, shell::UiController& ui) {
    Dialogue d = K::MakeDialogue(canvas, "SettingsDialogue", {860, 1240}, "Open", "Close");
    auto* settings = d.root->AddComponent<shell::SettingsDialogue>();
    settings->dialogue = d.animator;
    settings->uiController = &ui;
    settings->onColour = Palette::ButtonBlue;
    settings->offColour = Palette::OffSwitch;
    K::Title(d, "Settings");
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        BuildRow(d.card, *settings, kRows[i], kFirstRowY - kRowHeight * static_cast<float>(i));
    K::TextButton(d.card, "SettingsDoneButton", {.position = {0, -500}, .size = {480, 120}}, "Done", Palette::ButtonGreen,
                  Palette::TextLight, settings, "CloseSettings");
    // Must follow the loop, which fills switches; the rows are built with "Off" whatever the
    // setting is.
    settings->Refresh();
    // The back key closes the settings before the menu or the pause dialogue beneath them.
    ui.backClosers.insert(ui.backClosers.begin(), [settings] {
        // A closed dialogue answers false and leaves the key to the handlers behind it. The
        // captured pointer is raw, so the dialogue has to live as long as this entry.
        if (!settings->IsOpen()) return false;
        settings->Close();
        return true;
    });
    return settings;
}

}  // namespace scenes
