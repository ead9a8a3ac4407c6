/*
 * Feeds command lines to LaunchOptions::Parse inside the test process and checks the ways it can
 * end: no exit code when the program is to go on, 0 for help, and 2 with a reason on the error
 * stream. A local helper adds the program name, captures both streams and hands back the outcome
 * together with the filled options. Each call builds its own options and streams, so no case
 * depends on an earlier one. Accepted and rejected values meet at their limits: the largest
 * accepted seed sits in one test and the number just above it in the table of errors.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

using app::LaunchOptions;

namespace {

struct Parsed {
    std::optional<int> exitCode;
    LaunchOptions options;
    std::string out, err;
};

// The program name goes in before any pointer is taken, since inserting into args may move its
// strings. The argv pointers borrow from args and stay valid only until this function returns.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "lexorama");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed parsed;
    std::ostringstream out, err;
    parsed.exitCode =
        LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

}  // namespace

TEST(LaunchOptionsTest, NoArgumentsOpenTheWindowWithDefaults) {
    const Parsed p = Parse({});
    // An empty exit code is the sign to go on and start the program; it is not the same as exit
    // code 0.
    EXPECT_FALSE(p.exitCode);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.drive);
    EXPECT_FALSE(p.options.dataDir || p.options.seed || p.options.screen || p.options.screenshot);
    EXPECT_EQ(p.options.scene, "");
    EXPECT_FALSE(p.options.frames.has_value());
    EXPECT_TRUE(p.options.houseAds);
    EXPECT_FALSE(p.options.verbose);
    EXPECT_TRUE(Parse({"--verbose"}).options.verbose);
}

TEST(LaunchOptionsTest, EveryOptionIsRead) {
    // 4294967295 is the largest value 32 unsigned bits can hold, so this seed must pass without
    // wrapping.
    const Parsed drive = Parse({"--headless", "--drive", "--data-dir", "/tmp/lexo-run", "--seed",
                                "4294967295", "--screen", "1080x2400", "--scene", "GamePlay"});
    ASSERT_FALSE(drive.exitCode) << drive.err;
    EXPECT_TRUE(drive.options.headless && drive.options.drive);
    EXPECT_EQ(drive.options.dataDir, std::filesystem::path("/tmp/lexo-run"));
    EXPECT_EQ(drive.options.seed, 4294967295u);
    EXPECT_EQ(drive.options.screen, glm::ivec2(1080, 2400));
    EXPECT_EQ(drive.options.scene, "GamePlay");
    // Screenshot and frame count need a command line of their own, because both are refused
    // together with --drive. Seed 0 must count as a given seed: an empty optional would not
    // compare equal to 0u.
    const Parsed shot = Parse({"--headless", "--screenshot", "out.png", "--frames", "3", "--seed", "0"});
    ASSERT_FALSE(shot.exitCode) << shot.err;
    EXPECT_EQ(shot.options.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(shot.options.frames, 3);
    EXPECT_EQ(shot.options.seed, 0u);
    const Parsed services = Parse({"--analytics-endpoint", "http://localhost:4318"});
    ASSERT_FALSE(services.exitCode) << services.err;
    EXPECT_EQ(services.options.analyticsEndpoint, "http://localhost:4318");
    const Parsed reminders = Parse({"--deliver-reminders", "--data-dir", "/tmp/lexo-run"});
    ASSERT_FALSE(reminders.exitCode) << reminders.err;
    EXPECT_TRUE(reminders.options.deliverReminders);
    EXPECT_FALSE(Parse({"--ads", "off"}).options.houseAds);
    EXPECT_TRUE(Parse({"--ads", "house"}).options.houseAds);
}

TEST(LaunchOptionsTest, HelpEndsWithZeroAndDescribesTheOptions) {
    const Parsed p = Parse({"--help"});
    // An empty optional differs from 0, so this also fails if help lets the program go on.
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_NE(p.out.find("--drive"), std::string::npos);
}

TEST(LaunchOptionsTest, ABadCommandLineEndsWithTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // a fragment of the message
    };
    // The fragment is either the option at fault or missing, the rejected value, or words of the
    // explanation. A lone --drive, for example, must be answered by naming --headless.
    // LEXO_PROGRAM stands in the data folder row because it is a path that exists but is a file.
    const std::vector<Case> cases = {
        {{"--drive"}, "--headless"},
        {{"--headless", "--drive", "--frames", "5"}, "--frames"},
        {{"--headless", "--drive", "--screenshot", "a.png"}, "--screenshot"},
        {{"--screenshot", "a.png"}, "--headless"},
        {{"--headless", "--seed", "-1"}, "-1"},
        {{"--headless", "--seed", "4294967296"}, "4294967296"},
        {{"--headless", "--seed", "many"}, "many"},
        {{"--headless", "--screen", "1080"}, "WIDTHxHEIGHT"},
        {{"--headless", "--screen", "0x1920"}, "0x1920"},
        {{"--headless", "--screen", "1080x99999"}, "1080x99999"},
        {{"--headless", "--screen", "1080x1920x3"}, "1080x1920x3"},
        {{"--headless", "--screen", "-1080x1920"}, "-1080x1920"},
        {{"--headless", "--frames", "0"}, "--frames"},
        {{"--headless", "--frames", "99999999999"}, "--frames"},
        {{"--data-dir", LEXO_PROGRAM}, "not a folder"},
        {{"--data-dir", ""}, "empty"},
        {{"--headless", "--screenshot", "/tmp"}, "is a folder"},
        {{"--scene"}, "--scene"},
        {{"--analytics-endpoint", "ftp://collector:4318"}, "not an http:// or https:// URL"},
        {{"--analytics-endpoint", "collector"}, "not an http:// or https:// URL"},
        {{"--headless", "--deliver-reminders"}, "--deliver-reminders"},
        {{"--unknown"}, "--unknown"},
        {{"--ads", "network"}, "network"},
        {{"extra"}, "extra"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        std::string line;
        // The joined arguments label each failure, since all rows share the same two checks.
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(p.exitCode, 2) << line;
        EXPECT_NE(p.err.find(c.reason), std::string::npos) << line << "-> " << p.err;
    }
}
