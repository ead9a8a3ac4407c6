#pragma once
// The main menu's daily puzzle: a labelled button in the menu's button stack with a round
// calendar button beside it, the calendar dialogue and the notice for a day with no puzzle, on a
// canvas of their own between the menu's dialogues and its settings.
namespace engine {
class GameObject;
}

namespace shell {
class UiController;
}

namespace scenes {

class DailyPuzzleContent {
public:
    // The button row at y on canvas; the calendar closes on the back key through ui.
    static void Build(engine::GameObject* canvas, float y, shell::UiController& ui);
};

}  // namespace scenes
