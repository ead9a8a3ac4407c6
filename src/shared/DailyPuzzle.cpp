/*
 * Does the daily puzzle's date arithmetic, turns a day into its record path, preference key and
 * display text, and keeps the solved marks. Steps between days and month lengths go through
 * std::chrono, so month ends and leap years need no special cases. A day's ISO text is part of
 * both its path and its solved key, so changing that format would cut the code off from stored
 * marks and records. Streaks come from walking back over the marks.
 */
#include "shared/DailyPuzzle.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "shared/PrefsKeys.h"

namespace shared {

namespace Keys = MyFunctions::PrefsKeys;

namespace {

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The day has to exist in the calendar, as the conversion does not reject a wrong one: 31 February
// 2027 would become 3 March.
std::chrono::sys_days Days(const DailyDay& day) {
    return std::chrono::year{day.year} / std::chrono::month{static_cast<unsigned>(day.month)} /
           std::chrono::day{static_cast<unsigned>(day.day)};
}

DailyDay FromDays(std::chrono::sys_days days) {
    const std::chrono::year_month_day date{days};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

}  // namespace

DailyDay DailyPuzzle::Today() {
    const engine::LocalDateTime now = engine::LocalClock::Now();
    return {now.year, now.month, now.day};
}

DailyDay DailyPuzzle::Next(const DailyDay& day) {
    return FromDays(Days(day) + std::chrono::days{1});
}

DailyDay DailyPuzzle::Previous(const DailyDay& day) {
    return FromDays(Days(day) - std::chrono::days{1});
}

int DailyPuzzle::DaysInMonth(int year, int month) {
    const auto last =
        std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
    return int(unsigned(last.day()));
}

int DailyPuzzle::WeekdayOfFirst(int year, int month) {
    // iso_encoding runs from 1 for Monday to 7 for Sunday; 1 January 2027 is a Friday, so 5
    // becomes 4.
    return int(std::chrono::weekday{Days({year, month, 1})}.iso_encoding()) - 1;
}

std::string DailyPuzzle::Iso(const DailyDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::string DailyPuzzle::PathFor(const DailyDay& day) {
    return "Daily/" + std::to_string(day.year) + "/Daily_" + Iso(day);
}

bool DailyPuzzle::IsDailyPath(std::string_view path) {
    return path.starts_with("Daily/");
}

std::string DailyPuzzle::MonthTitle(int year, int month) {
    // A month outside 1..12 makes at throw std::out_of_range; month 0 wraps to a huge index and is
    // caught too.
    return std::string(kMonths.at(static_cast<std::size_t>(month - 1))) + " " + std::to_string(year);
}

std::string DailyPuzzle::Title(const DailyDay& day) {
    return std::to_string(day.day) + " " + MonthTitle(day.year, day.month);
}

bool DailyPuzzle::HasRecord(const DailyDay& day) {
    return engine::Resources::HasJson(PathFor(day));
}

bool DailyPuzzle::HasRecordInMonth(int year, int month) {
    for (int day = 1; day <= DaysInMonth(year, month); ++day)
        if (HasRecord({year, month, day})) return true;
    return false;
}

bool DailyPuzzle::IsSolved(const DailyDay& day) {
    return engine::PlayerPrefs::GetInt(Keys::DailySolvedKey(Iso(day)), 0) == 1;
}

int DailyPuzzle::Stamp(const DailyDay& day) {
    return day.year * 10000 + day.month * 100 + day.day;
}

bool DailyPuzzle::MarkSolved(const DailyDay& day) {
    if (IsSolved(day)) return false;
    engine::PlayerPrefs::SetInt(Keys::DailySolvedKey(Iso(day)), 1);
    // Counted after the mark above is written, since the run includes day itself; before it, the
    // run would come out as 0.
    engine::PlayerPrefs::SetInt(Keys::DailyStreak, RunEndingOn(day));
    engine::PlayerPrefs::SetInt(Keys::DailyStreakDay, Stamp(day));
    return true;
}

// A run is at most as long as the days solved, each one a lookup in memory.
int DailyPuzzle::RunEndingOn(const DailyDay& last) {
    int run = 0;
    // The first unsolved day ends the walk, so an unsolved last gives 0.
    for (DailyDay day = last; IsSolved(day); day = Previous(day)) ++run;
    return run;
}

int DailyPuzzle::Streak(const DailyDay& today) {
    // With only 1 and 2 January solved, the 3rd shows 2 at first and 3 once its own puzzle is
    // solved.
    return RunEndingOn(IsSolved(today) ? today : Previous(today));
}

std::string DailyPuzzle::StreakLine(int streak) {
    return "Streak: " + std::to_string(streak) + (streak == 1 ? " day" : " days");
}

void DailyPuzzle::ResetToProgramStart() {
    requested.reset();
}

}  // namespace shared
