/*
 * Draws one month of the daily puzzle as a grid and pages between months. The shown year and month
 * are kept apart from shownToday, so paging never moves today's ring or the streak. Opening,
 * paging and a change of date each set these fields first and then call Refresh, which rebuilds
 * the whole page from them.
 */
#include "shell/DailyCalendar.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace shell {

using shared::DailyPuzzle;

namespace {

void StepMonth(int& year, int& month, int by) {
    // Counts months from zero so that a step crosses years: January 2027 less one is 24323, which
    // gives year 2026 and month 12.
    const int index = year * 12 + (month - 1) + by;
    year = index / 12;
    month = index % 12 + 1;
}

}  // namespace

DailyCalendar::DailyCalendar() {
    BindMethod("PreviousMonth", [this] { PreviousMonth(); });
    BindMethod("NextMonth", [this] { NextMonth(); });
}

void DailyCalendar::OnEnable() {
    shownToday = DailyPuzzle::Today();
    year = shownToday.year;
    month = shownToday.month;
    Refresh();
}

// Midnight while the calendar is open moves today's ring, and the page with it when it showed today.
void DailyCalendar::Update() {
    const shared::DailyDay today = DailyPuzzle::Today();
    if (today == shownToday) return;
    // Has to be asked before shownToday changes, as it compares the page with the old date.
    const bool followToday = TodaysMonthShown();
    shownToday = today;
    if (followToday) {
        year = today.year;
        month = today.month;
    }
    Refresh();
}

void DailyCalendar::PreviousMonth() {
    // Steps copies, so a refused move leaves the page as it was. Only the adjacent month is
    // checked, so a month without records ends the paging back.
    int y = year, m = month;
    StepMonth(y, m, -1);
    if (!DailyPuzzle::HasRecordInMonth(y, m)) return;
    year = y;
    month = m;
    Refresh();
}

void DailyCalendar::NextMonth() {
    if (!BeforeTodaysMonth()) return;
    StepMonth(year, month, 1);
    Refresh();
}

bool DailyCalendar::TodaysMonthShown() const {
    return year == shownToday.year && month == shownToday.month;
}

bool DailyCalendar::BeforeTodaysMonth() const {
    return year * 12 + month < shownToday.year * 12 + shownToday.month;
}

void DailyCalendar::Refresh() {
    monthTitle->text = DailyPuzzle::MonthTitle(year, month);
    streakText->text = DailyPuzzle::StreakLine(DailyPuzzle::Streak(shownToday));
    const int first = DailyPuzzle::WeekdayOfFirst(year, month), days = DailyPuzzle::DaysInMonth(year, month);
    for (int i = 0; i < kCells; ++i) {
        const DayCell& cell = cells[static_cast<std::size_t>(i)];
        // In January 2027 first is 4, so cells 0 to 3 fall below day 1 and are hidden, cell 4 is
        // day 1 and cell 34 is day 31.
        const int day = i - first + 1;
        cell.root->SetActive(day >= 1 && day <= days);
        if (day < 1 || day > days) continue;
        const shared::DailyDay date{year, month, day};
        const bool solved = DailyPuzzle::IsSolved(date);
        cell.number->text = std::to_string(day);
        cell.number->color = solved ? solvedNumberColour : numberColour;
        cell.solvedMark->SetActive(solved);
        cell.todayRing->SetActive(date == shownToday);
    }
    int y = year, m = month;
    StepMonth(y, m, -1);
    previousButton->SetActive(DailyPuzzle::HasRecordInMonth(y, m));
    nextButton->SetActive(BeforeTodaysMonth());
}

}  // namespace shell
