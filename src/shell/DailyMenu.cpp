#include "shell/DailyMenu.h"

#include "economy/TimerScript.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "play/Level.h"
#include "shell/UiController.h"

namespace shell {

using shared::DailyPuzzle;

DailyMenu::DailyMenu() {
    BindMethod("PlayDailyPuzzle", [this] { PlayDailyPuzzle(); });
    BindMethod("OpenDailyCalendar", [this] { OpenDailyCalendar(); });
}

void DailyMenu::Start() {
    Refresh();
}

void DailyMenu::Update() {
    if (DailyPuzzle::Today() != shownToday) Refresh();
}

void DailyMenu::Refresh() {
    shownToday = DailyPuzzle::Today();
    caption->text = DailyPuzzle::Title(shownToday);
    solvedMark->SetActive(DailyPuzzle::IsSolved(shownToday));
}

// The record is read here first, so a missing or broken one keeps the player on the menu.
void DailyMenu::PlayDailyPuzzle() {
    const shared::DailyDay today = DailyPuzzle::Today();
    if (!play::Level::LoadAt(DailyPuzzle::PathFor(today))) {
        engine::Debug::Log("DailyMenu: no daily puzzle loads for " + DailyPuzzle::Iso(today));
        unavailableNotice->SetActive(true);
        return;
    }
    DailyPuzzle::requested = today;
    economy::TimerScript::SetTime();  // the reward timer credits the time away from here, as after Play
    uiController->LoadLevel("GamePlay");
}

void DailyMenu::OpenDailyCalendar() {
    calendar->SetActive(true);
}

}  // namespace shell
