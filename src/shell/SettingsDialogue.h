#pragma once
// The settings dialogue of the main menu and the pause dialogue: music and sound (the same state
// as the scene's music and sound switches), the colour-safe palette, larger letters, reduced
// motion and the analytics consent (the same answer as the consent question's). Each row is a switch that shows its state in words as well as in its look; every
// choice is kept in the store at once. Over the pause dialogue it leaves tracing to that dialogue.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace shell {

class UiController;

class SettingsDialogue : public engine::Behaviour {
public:
    enum class Row { Music, Sound, ColourSafePalette, LargeLetters, ReducedMotion, AnalyticsConsent, Count };

    struct Switch {
        engine::Image* track = nullptr;
        engine::RectTransform* knob = nullptr;
        engine::Text* state = nullptr;  // "On" or "Off"
    };

    // --- scene content ---
    engine::Animator* dialogue = nullptr;  // triggers "Open" and "Close"
    UiController* uiController = nullptr;  // the music and sound switches
    std::array<Switch, static_cast<std::size_t>(Row::Count)> switches;
    engine::Color onColour, offColour;
    float knobTravel = 30;  // canvas units from the track's centre to the knob's place for on and off

    SettingsDialogue();
    static SettingsDialogue* instance();  // the live dialogue, or null

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const { return open; }
    void Toggle(Row row);
    bool IsOn(Row row) const;  // music and sound: playing; the others: chosen
    void Refresh();            // every switch shows its state

private:
    bool open = false;
};

}  // namespace shell
