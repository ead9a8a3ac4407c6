// The session figures: runs begun, clean and unclean ends, kept across runs in the analytics folder.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "platform/SessionStats.h"
#include "support/ScratchFolder.h"

namespace {

using platform::SessionStats;

// Begin and End are run against a scratch folder, and the tests compare what Current holds in
// memory with sessions.json as Stored reads it back. Separate SessionStats objects opened on one
// folder stand for successive runs, so figures pass between them through the file. An open flag
// left true in that file tells the next Begin that the previous run did not finish.
class SessionStatsTest : public ::testing::Test {
protected:
    nlohmann::json Stored() const {
        // A file that cannot be read becomes the text "null", which parses to a JSON null, so
        // comparing a field fails the test without throwing. Malformed text still throws.
        return nlohmann::json::parse(engine::Files::ReadAllText(scratch / "sessions.json").value_or("null"));
    }

    ScratchFolder scratch;
};

TEST_F(SessionStatsTest, CleanRunsAreCountedAndKeptForTheNextRun) {
    for (int run = 1; run <= 3; ++run) {
        SessionStats stats;  // a new process
        stats.Begin(scratch.Path());
        EXPECT_TRUE(stats.IsOpen());
        EXPECT_EQ(Stored()["open"], true);
        EXPECT_EQ(stats.Current().sessions, run);
        stats.End();
        EXPECT_FALSE(stats.IsOpen());
        EXPECT_EQ(stats.Current().cleanExits, run);
        EXPECT_EQ(stats.Current().uncleanExits, 0);
    }
    EXPECT_EQ(Stored()["sessions"], 3);
    EXPECT_EQ(Stored()["open"], false);
    EXPECT_GE(Stored()["secondsRun"].get<double>(), 0.0);
}

TEST_F(SessionStatsTest, ARunThatNeverEndedIsCountedUncleanByTheNext) {
    SessionStats crashed;
    crashed.Begin(scratch.Path());  // the process dies here: End never comes
    // The first object is still alive during the checks below, so nothing its destructor does can
    // influence them.
    SessionStats next;
    next.Begin(scratch.Path());
    EXPECT_EQ(next.Current().sessions, 2);
    EXPECT_EQ(next.Current().uncleanExits, 1);
    EXPECT_EQ(next.Current().cleanExits, 0);
}

TEST_F(SessionStatsTest, BeginAndEndCountOnceEach) {
    SessionStats stats;
    stats.End();  // nothing open: nothing written
    EXPECT_FALSE(std::filesystem::exists(scratch / "sessions.json"));
    stats.Begin(scratch.Path());
    // Begin on an open session must leave the count at 1, and the second End must not add another
    // clean exit.
    stats.Begin(scratch.Path());
    stats.End();
    stats.End();
    EXPECT_EQ(Stored()["sessions"], 1);
    EXPECT_EQ(Stored()["cleanExits"], 1);
}

TEST_F(SessionStatsTest, UnreadableOrStrangeFiguresStartAgainWithoutLosingTheRun) {
    // Unusable counts restart at 0 before Begin adds this run, giving 1. INT_MAX also restarts,
    // since adding one would overflow, yet its open flag still yields one unclean end. The last
    // row gives 7 + 1 = 8 with no unclean end, although 7 and 6 differ: the flag decides, not the
    // subtraction.
    const struct {
        const char* text;
        int sessions, unclean;
    } cases[] = {
        {"not json", 1, 0},
        {"[1, 2]", 1, 0},
        {R"({"sessions": -4, "cleanExits": "many", "uncleanExits": 2.5, "secondsRun": -1})", 1, 0},
        {R"({"sessions": 2147483647, "open": true})", 1, 1},
        {R"({"sessions": 7, "cleanExits": 6, "open": false})", 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(engine::Files::WriteAllText(scratch / "sessions.json", c.text));
        SessionStats stats;
        stats.Begin(scratch.Path());
        EXPECT_EQ(stats.Current().sessions, c.sessions);
        EXPECT_EQ(stats.Current().uncleanExits, c.unclean);
        EXPECT_GE(stats.Current().secondsRun, 0.0);
        EXPECT_EQ(Stored()["sessions"], c.sessions);
    }
}

TEST_F(SessionStatsTest, FiguresThatCannotBeWrittenStayInMemoryAndTheLogSaysSo) {
    std::filesystem::create_directories(scratch / "sessions.json");  // a folder where the file belongs
    // Capture starts before Begin so that a message from either call is caught.
    engine::Debug::BeginCapture();
    SessionStats stats;
    stats.Begin(scratch.Path());
    stats.End();
    EXPECT_EQ(stats.Current().sessions, 1);
    EXPECT_EQ(stats.Current().cleanExits, 1);
    EXPECT_TRUE(engine::Debug::Contains("Analytics: the session figures are not kept"));
    engine::Debug::EndCapture();
}

}  // namespace
