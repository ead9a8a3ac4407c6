/*
 * Builds the daily puzzle's entry in a menu: a button with its date and solved mark, a calendar
 * button beside it, and the popup calendar they lead to. One DailyMenu takes the taps of both
 * buttons and of the calendar's own play button, so it is made first and passed to the builders.
 * DailyCalendar gets its cells, title, arrows and streak label as empty parts; no dates are worked
 * out here. Taps are bound by method name, so those strings must match the names the behaviours
 * bind.
 */
#include "scenes/DailyPuzzleContent.h"

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "shell/DailyCalendar.h"
#include "shell/DailyMenu.h"
#include "shell/UiController.h"

namespace scenes {

using engine::GameObject;
using K = SceneKit;

namespace {

constexpr glm::vec2 kCard{920, 1320};
// Distance between neighbouring day centres, across and down, and the height of the first row's
// centre above the card's centre.
constexpr float kCellPitch = 116, kGridTop = 230;

void BuildDailyButton(GameObject* canvas, float y, shell::DailyMenu& menu) {
    constexpr glm::vec2 Size{520, 140};
    engine::Button* daily =
        K::TextButton(canvas, "DailyPuzzleButton", {.position = {0, y}, .size = Size}, "Daily puzzle",
                      Palette::ButtonBlue, Palette::TextLight, &menu, "PlayDailyPuzzle");
    GameObject* face = daily->gameObject;
    // TextButton centres its label, so it is moved up here to make room for the date beneath it.
    auto* label = face->transform.Find("Label")->gameObject;
    label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 18});
    label->GetComponent<engine::Text>()->fontSize = 54;
    menu.caption = K::Label(face, "DateText", {.position = {0, -36}, .size = {Size.x - 120, 44}}, "", 34,
                            Palette::TextLight.WithAlpha(0.9f));
    engine::Image* tick = K::Shape(face, "SolvedMark", {.position = {Size.x / 2 - 46, 0}, .size = {56, 56}},
                                   engine::Shape::Circle, Palette::ButtonGreen);
    K::Picture(tick->gameObject, "Icon", {.size = {40, 40}}, "check", Palette::TextLight);
    menu.solvedMark = tick->gameObject;
    // Its centre is at 260 + 95 = 355 and it is 130 wide, so it starts at 290, a gap of 30 from
    // the main button's edge at 260.
    K::IconButton(canvas, "DailyCalendarButton", {.position = {Size.x / 2 + 95, y}, .size = {130, 130}},
                  "calendar", Palette::ButtonBlue, &menu, "OpenDailyCalendar");
}

shell::DailyCalendar::DayCell BuildDayCell(GameObject* grid, int index) {
    // Seven cells to a row, with the fourth column in the middle: index 10 is column 3 of row 1,
    // so it stands at x 0, y -116.
    const glm::vec2 at{kCellPitch * static_cast<float>(index % 7 - 3),
                       -kCellPitch * static_cast<float>(index / 7)};
    GameObject* cell = K::Object("Day" + std::to_string(index + 1), &grid->transform);
    K::Place(cell, {.position = at, .size = glm::vec2(kCellPitch)});
    // Later shapes cover earlier ones. The inner disc leaves a rim 7 wide, the solved mark is no
    // larger, so today's ring still shows around it, and the number comes last to stay readable.
    engine::Image* ring =
        K::Shape(cell, "TodayRing", {.size = {104, 104}}, engine::Shape::Circle, Palette::Accent);
    K::Shape(ring->gameObject, "Inner", {.size = {90, 90}}, engine::Shape::Circle, Palette::CardWhite);
    engine::Image* mark =
        K::Shape(cell, "SolvedMark", {.size = {90, 90}}, engine::Shape::Circle, Palette::ButtonGreen);
    engine::Text* number = K::Label(cell, "Number", {.size = {100, 80}}, "", 42, Palette::TextDark);
    return {cell, number, mark->gameObject, ring->gameObject};
}

void BuildMonthGrid(const Dialogue& d, shell::DailyCalendar& calendar) {
    static constexpr std::array<const char*, 7> kWeekdays = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    // The headings use the same pitch and middle column as the cells, and they fix the first
    // column as Monday: whatever fills the cells must place day 1 to suit.
    for (int i = 0; i < 7; ++i)
        K::Label(d.card, std::string("Weekday") + kWeekdays[static_cast<std::size_t>(i)],
                 {.position = {kCellPitch * static_cast<float>(i - 3), kGridTop + 90}, .size = {110, 60}},
                 kWeekdays[static_cast<std::size_t>(i)], 34, Palette::TextMuted);
    GameObject* grid = K::Object("Days", &d.card->transform);
    // The grid object is only one row tall; the further rows hang below it, as each cell is placed
    // from the first row's centre.
    K::Place(grid, {.position = {0, kGridTop}, .size = {kCellPitch * 7, kCellPitch}});
    for (int i = 0; i < shell::DailyCalendar::kCells; ++i)
        calendar.cells[static_cast<std::size_t>(i)] = BuildDayCell(grid, i);
    calendar.numberColour = Palette::TextDark;
    calendar.solvedNumberColour = Palette::TextLight;
}

void BuildMonthHeader(const Dialogue& d, shell::DailyCalendar& calendar) {
    const float top = kCard.y / 2 - 190;  // below the close button
    calendar.monthTitle =
        K::Label(d.card, "MonthTitle", {.position = {0, top}, .size = {560, 100}}, "", 60, Palette::TextDark);
    // The icon is recoloured after the button is made, for contrast on the pale secondary colour,
    // and the object is returned so that the calendar can hold it.
    auto arrow = [&](const std::string& name, float x, const std::string& icon, const std::string& method) {
        engine::Button* button = K::IconButton(d.card, name, {.position = {x, top}, .size = {100, 100}}, icon,
                                               Palette::ButtonSecondary, &calendar, method);
        button->gameObject->transform.Find("Icon")->gameObject->GetComponent<engine::Image>()->color =
            Palette::TextDark;
        return button->gameObject;
    };
    calendar.previousButton = arrow("PreviousMonthButton", -330, "back", "PreviousMonth");
    calendar.nextButton = arrow("NextMonthButton", 330, "arrow", "NextMonth");
}

GameObject* BuildCalendar(GameObject* canvas, shell::DailyMenu& menu, shell::UiController& ui) {
    Dialogue d = K::MakePopup(canvas, "DailyCalendar", kCard);
    auto* calendar = d.root->AddComponent<shell::DailyCalendar>();
    BuildMonthHeader(d, *calendar);
    BuildMonthGrid(d, *calendar);
    calendar->streakText =
        K::Label(d.card, "StreakText", {.position = {0, -kCard.y / 2 + 240}, .size = {760, 80}}, "", 50,
                 Palette::Accent);
    // Goes through the same menu method as the main button, so both ways in start the puzzle
    // alike.
    K::TextButton(d.card, "PlayTodayButton", {.position = {0, -kCard.y / 2 + 100}, .size = {520, 130}},
                  "Play today", Palette::ButtonGreen, Palette::TextLight, &menu, "PlayDailyPuzzle");
    // The close icon gets no method of its own; ClosesPopup gives it its action, and the back key
    // is tied to the same root.
    K::ClosesPopup(K::CloseIcon(d, nullptr, ""), d);
    K::ClosesOnBack(ui, d.root);
    return d.root;
}

}  // namespace

void DailyPuzzleContent::Build(GameObject* canvas, float y, shell::UiController& ui) {
    auto* menu = K::Object("DailyPuzzle")->AddComponent<shell::DailyMenu>();
    menu->uiController = &ui;
    BuildDailyButton(canvas, y, *menu);
    // The popup and the notice share a canvas of their own, apart from the one that holds the
    // menu's buttons.
    GameObject* layer = K::Canvas("DailyCanvas", 0.5f, 15);
    menu->calendar = BuildCalendar(layer, *menu, ui);
    menu->unavailableNotice = K::Toast(layer, "DailyUnavailableNotice", "Today's puzzle is not available");
}

}  // namespace scenes
