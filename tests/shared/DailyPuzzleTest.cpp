// The daily puzzle's date rules over a real store: the calendar arithmetic, solving once, the streak.
#include <gtest/gtest.h>

#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "shared/DailyPuzzle.h"

using shared::DailyDay;
using shared::DailyPuzzle;

class DailyRules : public ::testing::Test {
protected:
    DailyRules() : store(engine::PrefsStore::InMemory()) { engine::PlayerPrefs::Use(store.get()); }
    ~DailyRules() override { engine::PlayerPrefs::Use(nullptr); }
    std::unique_ptr<engine::PrefsStore> store;
};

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
    const auto after = store->Entries();
    EXPECT_FALSE(DailyPuzzle::MarkSolved({2027, 1, 3}));
    EXPECT_EQ(store->Entries(), after);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailySolved-2027-01-03"), 1);
    EXPECT_FALSE(DailyPuzzle::IsSolved({2027, 1, 4}));
}

struct StreakCase {
    const char* name;
    std::vector<int> solvedInOrder;  // days of January 2027, in the order they were solved
    int today;
    int streak;
};

class DailyStreak : public DailyRules, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(DailyStreak, CountsConsecutiveSolvedDays) {
    for (int day : GetParam().solvedInOrder) DailyPuzzle::MarkSolved({2027, 1, day});
    EXPECT_EQ(DailyPuzzle::Streak({2027, 1, GetParam().today}), GetParam().streak);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyStreak,
                         ::testing::Values(StreakCase{"NoneSolved", {}, 3, 0},
                                           StreakCase{"ThreeInARowToday", {1, 2, 3}, 3, 3},
                                           StreakCase{"StillAliveTheNextDay", {1, 2, 3}, 4, 3},
                                           StreakCase{"BrokenByAMissedDay", {1, 2, 3}, 5, 0},
                                           StreakCase{"StartsAgainAfterAGap", {1, 2, 4}, 4, 1},
                                           StreakCase{"GrowsAgainAfterAGap", {1, 3, 4, 5}, 5, 3},
                                           StreakCase{"AnOlderDayFilledInLaterLeavesIt", {3, 4, 1}, 4, 2},
                                           StreakCase{"KeptWhenTheClockIsSetBack", {3, 4}, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
