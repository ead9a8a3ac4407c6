#pragma once
// The settings dialogue's content, the same in the main menu and in the play scene: a card of
// labelled switches over a scrim, opened and closed by "Open" and "Close".
namespace engine {
class GameObject;
}

namespace shell {
class SettingsDialogue;
class UiController;
}  // namespace shell

namespace scenes {

class SettingsContent {
public:
    // Builds the dialogue under canvas; its switches act through ui (music, sound) and the store.
    static shell::SettingsDialogue* Build(engine::GameObject* canvas, shell::UiController& ui);
};

}  // namespace scenes
