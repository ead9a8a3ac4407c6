#pragma once
// The daily puzzle's month calendar, on the root of its dialogue (opened by activation): the
// month's days with the solved ones filled and today ringed, the streak, and paging from the
// first month that has a record up to today's month. It follows the local clock over midnight.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "shared/DailyPuzzle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace shell {

class DailyCalendar : public engine::Behaviour {
public:
    struct DayCell {
        engine::GameObject* root = nullptr;  // hidden where the grid has no day of the month
        engine::Text* number = nullptr;
        engine::GameObject* solvedMark = nullptr;  // a filled disc behind the number
        engine::GameObject* todayRing = nullptr;
    };
    static constexpr int kCells = 42;  // six weeks of seven days, Monday first

    // --- scene content ---
    engine::Text* monthTitle = nullptr;
    engine::Text* streakText = nullptr;
    engine::GameObject* previousButton = nullptr;  // shown while an earlier month has a record
    engine::GameObject* nextButton = nullptr;      // shown while the month shown is before today's
    std::array<DayCell, kCells> cells{};
    engine::Color numberColour, solvedNumberColour;

    DailyCalendar();
    void OnEnable() override;  // opens at today's month
    void Update() override;

    void PreviousMonth();
    void NextMonth();

private:
    void Refresh();
    bool TodaysMonthShown() const;
    bool BeforeTodaysMonth() const;

    int year = 2027, month = 1;
    shared::DailyDay shownToday;
};

}  // namespace shell
