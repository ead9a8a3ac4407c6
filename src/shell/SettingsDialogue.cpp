/*
 * Turns button operations into changes of settings held elsewhere and redraws the switches from
 * them; no copy of a setting is held here. A bound name reaches Toggle with its row, which changes
 * the setting through the UiController, GameSettings or the consent store, and Refresh then reads
 * each row back through IsOn. Since Open refreshes too, a change made elsewhere shows the next
 * time the dialogue opens.
 */
#include "shell/SettingsDialogue.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "platform/OtlpExporter.h"
#include "shared/GameSettings.h"
#include "shared/PrefsKeys.h"
#include "shell/UiController.h"

namespace shell {

using shared::GameSettings;

namespace {

engine::Ref<SettingsDialogue> liveDialogue;

constexpr std::pair<const char*, SettingsDialogue::Row> kToggles[] = {
    {"ToggleMusic", SettingsDialogue::Row::Music},
    {"ToggleSound", SettingsDialogue::Row::Sound},
    {"ToggleColourSafePalette", SettingsDialogue::Row::ColourSafePalette},
    {"ToggleLargeLetters", SettingsDialogue::Row::LargeLetters},
    {"ToggleReducedMotion", SettingsDialogue::Row::ReducedMotion},
    {"ToggleAnalyticsConsent", SettingsDialogue::Row::AnalyticsConsent},
};

bool HasConsent() { return engine::PlayerPrefs::GetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 0) == 1; }

// The stored answer and the exporter change together, as when the consent question is answered.
void SetConsent(bool given) {
    engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::AnalyticsConsent, given ? 1 : 0);
    platform::OtlpExporter::DefaultInstance().SetConsent(given);
}

// Rows without a case here fall to the palette, so a new GameSettings row needs its own. IsOn and
// Toggle deal with music, sound and consent before asking.
GameSettings::Choice ChoiceOf(SettingsDialogue::Row row) {
    switch (row) {
        case SettingsDialogue::Row::LargeLetters: return GameSettings::Choice::LargeLetters;
        case SettingsDialogue::Row::ReducedMotion: return GameSettings::Choice::ReducedMotion;
        default: return GameSettings::Choice::ColourSafePalette;
    }
}

}  // namespace

SettingsDialogue::SettingsDialogue() {
    BindMethod("OpenSettings", [this] { Open(); });
    BindMethod("CloseSettings", [this] { Close(); });
    for (const auto& [operation, row] : kToggles) BindMethod(operation, [this, row = row] { Toggle(row); });
}

SettingsDialogue* SettingsDialogue::instance() { return liveDialogue.Get(); }

void SettingsDialogue::Awake() { liveDialogue = this; }

// A later dialogue may already have taken the place in Awake, and its reference must survive this
// one's end.
void SettingsDialogue::OnDestroy() {
    if (liveDialogue.Get() == this) liveDialogue = {};
}

void SettingsDialogue::Open() {
    if (open) return;
    open = true;
    Refresh();
    if (uiController) uiController->BttnClickSound();
    dialogue->SetTrigger("Open");
}

void SettingsDialogue::Close() {
    if (!open) return;
    open = false;
    if (uiController) uiController->BttnClickSound();
    dialogue->SetTrigger("Close");
}


// isMusic and isSound are true while muted, hence the negation; without a UiController both rows
// read as on.
bool SettingsDialogue::IsOn(Row row) const {
    switch (row) {
        case Row::Music: return !uiController || !uiController->isMusic;
        case Row::Sound: return !uiController || !uiController->isSound;
        case Row::AnalyticsConsent: return HasConsent();
        default: return GameSettings::Get(ChoiceOf(row));
    }
}

void SettingsDialogue::Toggle(Row row) {
    switch (row) {
        case Row::Music:
            if (uiController) uiController->MusicOnOff();
            break;
        case Row::Sound:
            if (uiController) uiController->SoundOnOff();
            break;
        case Row::AnalyticsConsent:
            SetConsent(!HasConsent());
            if (uiController) uiController->BttnClickSound();
            break;
        // MusicOnOff and SoundOnOff play the click themselves, so only the other rows ask for it
        // here.
        default:
            GameSettings::Toggle(ChoiceOf(row));
            if (uiController) uiController->BttnClickSound();
            break;
    }
    Refresh();
}

void SettingsDialogue::Refresh() {
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const Switch& s = switches[i];
        // The index is the Row value, so switches must be filled in the enum's order. With a
        // knobTravel of 30 the knob sits at x 30 for on and -30 for off.
        const bool on = IsOn(static_cast<Row>(i));
        if (s.track) s.track->color = on ? onColour : offColour;
        if (s.knob)
            s.knob->SetAnchoredPosition({on ? knobTravel : -knobTravel, s.knob->AnchoredPosition().y});
        if (s.state) s.state->text = on ? "On" : "Off";
    }
}

}  // namespace shell
