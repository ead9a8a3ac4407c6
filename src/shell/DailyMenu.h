#pragma once
// The main menu's daily puzzle: its button opens today's record in the play scene, or shows a
// notice when that record is missing or broken (the menu stays as it was, nothing is written);
// its caption names today and whether it is solved, and follows the local clock over midnight.
#include "engine/Behaviour.h"
#include "shared/DailyPuzzle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace shell {

class UiController;

class DailyMenu : public engine::Behaviour {
public:
    // --- scene content ---
    UiController* uiController = nullptr;
    engine::Text* caption = nullptr;           // today's date under the button's name
    engine::GameObject* solvedMark = nullptr;  // shown once today is solved
    engine::GameObject* calendar = nullptr;    // the calendar dialogue's root, opened by activation
    engine::GameObject* unavailableNotice = nullptr;

    DailyMenu();
    void Start() override;
    void Update() override;

    void PlayDailyPuzzle();
    void OpenDailyCalendar();

private:
    void Refresh();

    shared::DailyDay shownToday;
};

}  // namespace shell
