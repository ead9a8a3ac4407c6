// The daily puzzle's date rules over a real store: the calendar arithmetic, solving once, the streak.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "shared/DailyPuzzle.h"

using shared::DailyDay;
using shared::DailyPuzzle;

// Each test gets a new fixture, and with it an empty in-memory store, so days solved in one test
// never count in another. The destructor's body runs before the members are destroyed, so
// PlayerPrefs lets go of the store while it still exists.
class DailyRules : public ::testing::Test {
protected:
    DailyRules() : store(engine::PrefsStore::InMemory()) { engine::PlayerPrefs::Use(store.get()); }
    ~DailyRules() override { engine::PlayerPrefs::Use(nullptr); }
    std::unique_ptr<engine::PrefsStore> store;
};

// 2028 is a leap year and 2027 is not, so February ends on the 29th in one and on the 28th in the
// other. WeekdayOfFirst counts from Monday as 0: January 2027 starts at 4, its 31 days are four
// weeks and 3 days, and 4 + 3 wraps round to 0 for February.
TEST_F(DailyRules, DaysStepAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(DailyPuzzle::Next({2027, 12, 31}), (DailyDay{2028, 1, 1}));
    EXPECT_EQ(DailyPuzzle::Next({2028, 2, 28}), (DailyDay{2028, 2, 29}));
    EXPECT_EQ(DailyPuzzle::Previous({2027, 3, 1}), (DailyDay{2027, 2, 28}));
    EXPECT_EQ(DailyPuzzle::DaysInMonth(2028, 2), 29);
    EXPECT_EQ(DailyPuzzle::WeekdayOfFirst(2027, 1), 4);  // a Friday
    EXPECT_EQ(DailyPuzzle::WeekdayOfFirst(2027, 2), 0);  // a Monday
    EXPECT_EQ(DailyPuzzle::PathFor({2027, 1, 3}), "Daily/2027/Daily_2027-01-03");
    EXPECT_EQ(DailyPuzzle::Title({2027, 1, 3}), "3 January 2027");
}

TEST_F(DailyRules, ADaySolvedOnceIsNotSolvedAgainAndWritesNothingTheSecondTime) {
    EXPECT_TRUE(DailyPuzzle::MarkSolved({2027, 1, 3}));
    // The whole store is compared, not just the day's key, so a second call that changed the
    // streak record or added any key would fail here.
    const auto after = store->Entries();
    EXPECT_FALSE(DailyPuzzle::MarkSolved({2027, 1, 3}));
    EXPECT_EQ(store->Entries(), after);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailySolved-2027-01-03"), 1);
    EXPECT_FALSE(DailyPuzzle::IsSolved({2027, 1, 4}));
}

// The streak is read from the solved days: what "DailyStreak" and "DailyStreakDay" hold (an older
// build's count, a damaged disk) never shows.
struct StreakCase {
    const char* name;
    std::vector<int> solvedInOrder;  // days of January 2027, in the order they were solved
    int today;
    int streak;
    // Empty leaves the record as the solves wrote it.
    std::optional<int> storedStreak;  // written over the record after the solves
    // gtest finds this by argument lookup and prints the case's name in a failure instead of the
    // struct's bytes.
    friend void PrintTo(const StreakCase& streak, std::ostream* out) { *out << streak.name; }
};

class DailyStreak : public DailyRules, public ::testing::WithParamInterface<StreakCase> {};

// The stored count is overwritten after the solves, since a later solve would write it again. With
// 1, 2 and 3 solved, the 4th still reads 3 because yesterday was solved; on the 5th neither today
// nor yesterday is, so the run is 0.
TEST_P(DailyStreak, CountsTheSolvedDaysInARowUpToTodayOrYesterday) {
    for (int day : GetParam().solvedInOrder) DailyPuzzle::MarkSolved({2027, 1, day});
    if (const auto stored = GetParam().storedStreak) engine::PlayerPrefs::SetInt("DailyStreak", *stored);
    EXPECT_EQ(DailyPuzzle::Streak({2027, 1, GetParam().today}), GetParam().streak);
}

constexpr int kMost = std::numeric_limits<int>::max();

// The order of solving must not matter: 3, 4, then 2 is a run of 3. A solved day after today
// counts for nothing until the days between are filled: with 20 solved first, 11 to 13 read 3 on
// the 13th, and 11 to 20 read 10 on the 20th.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyStreak,
    ::testing::Values(StreakCase{"NoneSolved", {}, 3, 0}, StreakCase{"ThreeInARowToday", {1, 2, 3}, 3, 3},
                      StreakCase{"StillAliveTheNextDay", {1, 2, 3}, 4, 3},
                      StreakCase{"BrokenByAMissedDay", {1, 2, 3}, 5, 0},
                      StreakCase{"StartsAgainAfterAGap", {1, 2, 4}, 4, 1},
                      StreakCase{"GrowsAgainAfterAGap", {1, 3, 4, 5}, 5, 3},
                      StreakCase{"AnOlderDayFilledInLaterJoinsTheRun", {3, 4, 2}, 4, 3},
                      StreakCase{"ADayAheadLeavesNoStreakWhileTheClockIsBack", {3, 4}, 2, 0},
                      StreakCase{"ClockForwardThenBackGrowsDayByDay", {20, 11, 12, 13}, 13, 3},
                      StreakCase{"ClockForwardThenBackJoinsTheDayAhead",
                                 {20, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                                 20,
                                 10},
                      StreakCase{"StoredMostIsNotShown", {2, 3}, 3, 2, kMost},
                      StreakCase{"StoredNegativeIsNotShown", {2, 3}, 3, 2, -5},
                      StreakCase{"StoredCountWithNoSolvedDay", {}, 3, 0, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// The record of the last solve is the run it ended, rewritten whole, so a stored count at the top of
// the range is never raised past it.
TEST_F(DailyRules, ASolveRecordsTheRunItEndsWhateverTheStoredCount) {
    engine::PlayerPrefs::SetInt("DailyStreak", kMost);
    // The day is packed as year * 10000 + month * 100 + day, so this is 2 January 2027.
    engine::PlayerPrefs::SetInt("DailyStreakDay", 20270102);
    DailyPuzzle::MarkSolved({2027, 1, 2});
    DailyPuzzle::MarkSolved({2027, 1, 3});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyStreak"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyStreakDay"), 20270103);
}

TEST_F(DailyRules, AtMidnightTheStreakStaysUntilTheNewDayEnds) {
    engine::LocalClock::SetFixed(*engine::LocalClock::Parse("2027-01-03T23:59:59"));
    for (int day : {1, 2, 3}) DailyPuzzle::MarkSolved({2027, 1, day});
    // One second past 23:59:59 is 00:00:00 on the 4th, where the 3rd is yesterday. A further 24
    // hours lands on the 5th at 00:00:00, with the whole 4th unsolved behind it.
    engine::LocalClock::Advance(1);
    EXPECT_EQ(DailyPuzzle::Streak(DailyPuzzle::Today()), 3) << "the new day is still open";
    engine::LocalClock::Advance(24 * 3600);
    EXPECT_EQ(DailyPuzzle::Streak(DailyPuzzle::Today()), 0) << "a whole day went unsolved";
    // The clock is shared by the whole process and this fixture's destructor resets only the
    // store, so the fixed time has to be ended here.
    engine::LocalClock::UseSystem();
}

TEST(DailyStreakLine, SaysDayForOneAndDaysOtherwise) {
    EXPECT_EQ(DailyPuzzle::StreakLine(0), "Streak: 0 days");
    EXPECT_EQ(DailyPuzzle::StreakLine(1), "Streak: 1 day");
    EXPECT_EQ(DailyPuzzle::StreakLine(4), "Streak: 4 days");
}
