#pragma once
// The daily puzzle's date rules: one record per calendar day, the same for every player on that
// date, the day solved once, and the streak of consecutive solved days. The day is the local
// clock's date, so it changes at local midnight.
#include <optional>
#include <string>
#include <string_view>

namespace shared {

struct DailyDay {
    int year = 2027;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    friend auto operator<=>(const DailyDay&, const DailyDay&) = default;
};

class DailyPuzzle {
public:
    DailyPuzzle() = delete;

    // The day the next play scene opens instead of the chapter position; the play scene takes it.
    static inline std::optional<DailyDay> requested;

    static DailyDay Today();                        // the local clock's date
    static DailyDay Next(const DailyDay& day);      // the calendar day after
    static DailyDay Previous(const DailyDay& day);  // the calendar day before
    static int DaysInMonth(int year, int month);
    static int WeekdayOfFirst(int year, int month);      // 0 Monday .. 6 Sunday, of the month's first day
    static std::string PathFor(const DailyDay& day);     // "Daily/<YYYY>/Daily_<YYYY>-<MM>-<DD>"
    static bool IsDailyPath(std::string_view path);      // a path PathFor makes, not a chapter's
    static std::string Iso(const DailyDay& day);         // "YYYY-MM-DD"
    static std::string Title(const DailyDay& day);       // "3 January 2027"
    static std::string MonthTitle(int year, int month);  // "January 2027"
    static bool HasRecord(const DailyDay& day);          // a file lies at PathFor(day), quietly
    static bool HasRecordInMonth(int year, int month);

    static bool IsSolved(const DailyDay& day);
    // Marks day solved and records the run it ends ("DailyStreak", "DailyStreakDay": a record of the
    // last solve, never read back); false, writing nothing, when it was solved already, so a clock
    // set back to a solved day never pays twice.
    static bool MarkSolved(const DailyDay& day);
    // The consecutive solved days that end today, or yesterday while today is still open, counted
    // from the solved days themselves, so no clock moved to and fro and no stored count can bend it.
    static int Streak(const DailyDay& today);
    static std::string StreakLine(int streak);  // "Streak: 1 day", "Streak: 4 days"

    static void ResetToProgramStart();

private:
    static int Stamp(const DailyDay& day);           // YYYYMMDD, the streak day's stored form
    static int RunEndingOn(const DailyDay& last);  // the solved days in a row up to last
};

}  // namespace shared
