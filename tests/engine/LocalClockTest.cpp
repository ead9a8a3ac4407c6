/*
 * Checks the local clock's parsing, formatting and date arithmetic, and its switch between system
 * time and a fixed moment. Most tests turn text into a date, act on it and compare the formatted
 * text. A fixed clock moves through Advance and also with the frames played by Step. The clock is
 * static state shared by all tests, so the fixture puts it back on system time after each one.
 */
#include <gtest/gtest.h>

#include "engine/LocalClock.h"
#include "support/EngineFixture.h"

using namespace engine;

class LocalClockTest : public EngineFixture {
protected:
    void TearDown() override {
        // Without this a fixed moment would carry over into later tests in the same process.
        LocalClock::UseSystem();
        EngineFixture::TearDown();
    }
    // A text that fails to parse is recorded as a failure, and a default date is returned so that
    // the test can run on.
    static LocalDateTime At(const char* text) {
        const auto at = LocalClock::Parse(text);
        EXPECT_TRUE(at) << text;
        return at.value_or(LocalDateTime{});
    }
    static std::string NowText() { return LocalClock::Format(LocalClock::Now()); }
};

TEST_F(LocalClockTest, ParsedDatesKnowTheirDayOfWeekAndOfYear) {
    struct Case {
        const char* text;
        int dayOfWeek;  // 0 Sunday
        int dayOfYear;
    };
    // The cases include leap and common years and a date before 1970. For 29 February 2024 the day
    // of the year is 31 + 29 = 60.
    for (const Case& c : {Case{"2000-01-01T00:00:00", 6, 1}, Case{"2024-02-29T12:30:45", 4, 60},
                          Case{"2023-12-31T23:59:59", 0, 365}, Case{"2024-12-31T08:00:00", 2, 366},
                          Case{"1969-12-31T23:59:59", 3, 365}}) {
        const LocalDateTime at = At(c.text);
        EXPECT_EQ(at.dayOfWeek, c.dayOfWeek) << c.text;
        EXPECT_EQ(at.dayOfYear, c.dayOfYear) << c.text;
        EXPECT_EQ(LocalClock::Format(at), c.text);
    }
}

TEST_F(LocalClockTest, TextsThatAreNotARealMomentAreRefused) {
    for (const char* text :
         {"", "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-04-31T00:00:00", "2024-01-01T24:00:00",
          "2024-01-01T10:60:00", "2024-01-01T10:00:60", "2024-01-01 10:00:00", "2024-1-01T10:00:00",
          "2024-01-01T10:00:00Z", "0000-01-01T00:00:00", "abcd-ef-ghTij:kl:mn", "+024-01-01T10:00:00"})
        EXPECT_FALSE(LocalClock::Parse(text)) << text;
}

TEST_F(LocalClockTest, AFixedClockStandsAtItsMomentAndMovesWhenAdvanced) {
    LocalClock::SetFixed(At("2024-02-28T23:59:30"));
    EXPECT_TRUE(LocalClock::IsFixed());
    EXPECT_EQ(NowText(), "2024-02-28T23:59:30");
    LocalClock::Advance(45);
    EXPECT_EQ(NowText(), "2024-02-29T00:00:15");  // through midnight into the leap day
    LocalClock::Advance(0.5);
    LocalClock::Advance(0.5);
    EXPECT_EQ(NowText(), "2024-02-29T00:00:16");  // fractions add up
    // From day 60 of 2024, 306 days lead to 31 December and the other 60 to day 60 of 2025, which
    // is 1 March in a common year.
    LocalClock::Advance(366 * 86400.0);
    EXPECT_EQ(NowText(), "2025-03-01T00:00:16");
    EXPECT_EQ(LocalClock::Now().dayOfWeek, 6);
}

TEST_F(LocalClockTest, AFixedClockRunsOnWithTheEnginesRealTime) {
    LocalClock::SetFixed(At("2024-06-01T10:00:00"));
    Step(59);
    EXPECT_EQ(NowText(), "2024-06-01T10:00:00");  // 59/60 s: not yet a whole second
    Step(1);
    EXPECT_EQ(NowText(), "2024-06-01T10:00:01");
    Time::SetTimeScale(0);  // real time goes on when scaled time stands still
    Step(120);
    Time::SetTimeScale(1);
    EXPECT_EQ(NowText(), "2024-06-01T10:00:03");
}

TEST_F(LocalClockTest, AdvancingTheSystemClockFixesItFirst) {
    const LocalDateTime before = LocalClock::Now();
    LocalClock::Advance(2 * 86400);
    EXPECT_TRUE(LocalClock::IsFixed());
    // The text form sorts by time; the system clock may tick between the two readings.
    const std::string later = NowText();
    // The earlier reading was taken first, so two days after it is a firm lower bound. The upper
    // bound leaves a minute for a slow run.
    EXPECT_GE(later, LocalClock::Format(LocalClock::AddSeconds(before, 2 * 86400)));
    EXPECT_LE(later, LocalClock::Format(LocalClock::AddSeconds(before, 2 * 86400 + 60)));
    LocalClock::UseSystem();
    EXPECT_FALSE(LocalClock::IsFixed());
}

TEST_F(LocalClockTest, AddingSecondsCrossesMonthsAndYearsBothWays) {
    EXPECT_EQ(LocalClock::Format(LocalClock::AddSeconds(At("2023-12-31T23:00:00"), 3600)),
              "2024-01-01T00:00:00");
    // One second back from 1 March lands on the 29th in 2024, while a day back in 2023 lands on
    // the 28th.
    EXPECT_EQ(LocalClock::Format(LocalClock::AddSeconds(At("2024-03-01T00:00:00"), -1)),
              "2024-02-29T23:59:59");
    EXPECT_EQ(LocalClock::Format(LocalClock::AddSeconds(At("2023-03-01T00:00:00"), -86400)),
              "2023-02-28T00:00:00");
}
