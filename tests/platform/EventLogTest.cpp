// The first analytics service: whole JSON lines in the data folder, the install id and run
// number, rotation at the size cap, and a disk or folder that refuses lines.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "platform/EventLog.h"
#include "support/ScratchFolder.h"

using nlohmann::json;
using platform::AnalyticsIdentity;
using platform::EventLog;

namespace {

// Drives the event log against real files in a scratch folder and reads them back from disk, so a
// test judges what was written and not what the log says of itself. The fixture captures the
// engine's own log for the length of each test, which lets the failure cases count the complaints.
// A test that logs in its own process flushes before it reads the files. The kill test instead
// forks a child, ends it in the middle of its writing and inspects what it left.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Takes the captured lines away as it counts, so a second call in one test sees only what was
// logged since the first. A line holding the fragment twice still counts once.
int CountLogLines(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : engine::Debug::TakeCaptured()) n += line.find(fragment) != std::string::npos;
    return n;
}

// Holds the process's file size limit at bytes while it lives; a write past it fails with EFBIG
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // The old limit is read before anything changes, because both the new limit and the destructor
    // are built from it.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Ignored before the limit drops: the signal's default action ends the process, and a
        // write between the two steps could raise it.
        previousSignal = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, since a process without
        // privileges could not raise it again in the destructor.
        const rlimit limit{bytes, saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit is lifted while the signal is still ignored.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previousSignal);
    }
    // A copy would restore the limit and the signal handler a second time, perhaps under another
    // holder that is still alive.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousSignal)(int) = SIG_DFL;
};

// The scratch folder is declared before the log, so the log is destroyed first and its folder
// outlives it.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::BeginCapture(); }
    void TearDown() override {
        // The log closes while capture is still on, so anything it has to say then does not escape
        // the capture.
        log.Deactivate();
        engine::Debug::EndCapture();
    }
    ScratchFolder scratch;
    EventLog log;
};

}  // namespace

TEST_F(EventLogTest, EachEventIsOneJsonLineWithTimeInstallRunNameAndItsOneParameter) {
    const AnalyticsIdentity identity = AnalyticsIdentity::BeginRun(scratch.Path());
    log.Activate({.folder = scratch.Path()}, identity);
    log.LogEvent("USERS", {{"Gameplay", "Start 12"}});
    log.LogEvent("USERS", {{"Spin", "Completed with 50 Coins"}});
    log.Flush();
    const auto lines = Lines(log.CurrentFile());
    // Stops the test here when a line is missing, as the indexing below would run past the end.
    ASSERT_EQ(lines.size(), 2u);
    const json first = json::parse(lines[0]);
    EXPECT_EQ(first["event"], "USERS");
    EXPECT_EQ(first["params"], json({{"Gameplay", "Start 12"}}));
    EXPECT_EQ(first["install"], identity.installId);
    EXPECT_EQ(first["run"], 1);
    // The twelve characters after the T fit a time with milliseconds: 10:00:00.000 is eight for
    // the time, one point and three digits.
    EXPECT_THAT(first["time"].get<std::string>(), ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]{12}Z"));
    EXPECT_EQ(json::parse(lines[1])["params"], json({{"Spin", "Completed with 50 Coins"}}));
}

// Two starts in one folder share the id and count 1, then 2; a start in another folder gets an id
// of its own.
TEST_F(EventLogTest, TheInstallIdIsMadeOnceAndTheRunNumberCountsStarts) {
    const AnalyticsIdentity first = AnalyticsIdentity::BeginRun(scratch.Path());
    const AnalyticsIdentity second = AnalyticsIdentity::BeginRun(scratch.Path());
    EXPECT_THAT(first.installId, ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(second.installId, first.installId);
    EXPECT_EQ(first.runNumber, 1);
    EXPECT_EQ(second.runNumber, 2);
    ScratchFolder other;
    EXPECT_NE(AnalyticsIdentity::BeginRun(other.Path()).installId, first.installId);
}

TEST_F(EventLogTest, ABrokenIdentityFileGivesANewIdentityInsteadOfFailing) {
    // Wrong in two ways: the id is a number where a string belongs, and the text breaks off after
    // the comma.
    ASSERT_TRUE(engine::Files::WriteAllText(scratch / "identity.json", "{\"installId\": 7, "));
    const AnalyticsIdentity identity = AnalyticsIdentity::BeginRun(scratch.Path());
    EXPECT_THAT(identity.installId, ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(identity.runNumber, 1);
    // A further start finds the same id, so the new identity replaced the broken file on disk and
    // was not just held in memory.
    EXPECT_EQ(AnalyticsIdentity::BeginRun(scratch.Path()).installId, identity.installId);
}

TEST_F(EventLogTest, AFolderWhereTheIdentityFileBelongsGivesARunIdentityInsteadOfThrowing) {
    std::filesystem::create_directories(scratch / "identity.json");
    const AnalyticsIdentity identity = AnalyticsIdentity::BeginRun(scratch.Path());
    EXPECT_THAT(identity.installId, ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(identity.runNumber, 1);
}

TEST_F(EventLogTest, RotatesAtTheSizeCapKeepingThreeFilesOfWholeLines) {
    // A line takes over 100 bytes with its time, install id and field names, so 100 events pass
    // 10,000 bytes. Three files of 2000 cannot hold them, and the oldest events must go.
    log.Activate({.folder = scratch.Path(), .rotateBytes = 2000, .keptFiles = 3}, {"0123456789abcdef0123456789abcdef", 4});
    for (int i = 0; i < 100; ++i) log.LogEvent("USERS", {{"Gameplay", "Start " + std::to_string(i)}});
    log.Flush();
    std::vector<std::string> files;
    // Lists the whole folder, so a fourth log file or any leftover beside the three fails the test
    // too.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) files.push_back(entry.path().filename());
    EXPECT_THAT(files, ::testing::UnorderedElementsAre("events.jsonl", "events.1.jsonl", "events.2.jsonl"));
    EXPECT_EQ(json::parse(Lines(scratch / "events.jsonl").back())["params"]["Gameplay"], "Start 99");
    int previous = 100;  // each older file's newest event comes before the newer file's
    for (const char* name : {"events.jsonl", "events.1.jsonl", "events.2.jsonl"}) {
        EXPECT_LE(std::filesystem::file_size(scratch / name), 2000u) << name;
        const auto lines = Lines(scratch / name);
        ASSERT_FALSE(lines.empty()) << name;
        // Drops the six characters of "Start ", so "Start 99" gives 99. The bound starts at 100,
        // one above the highest number logged.
        const int newest = std::stoi(json::parse(lines.back())["params"]["Gameplay"].get<std::string>().substr(6));
        EXPECT_LT(newest, previous) << name << " holds older events than the file before it";
        previous = newest;
    }
}

TEST_F(EventLogTest, TextThatIsNotUtf8RaisesAndIsNotLogged) {
    log.Activate({.folder = scratch.Path()}, {"0123456789abcdef0123456789abcdef", 1});
    // The byte C3 opens a two-byte character and the text ends before the second byte.
    EXPECT_THROW(log.LogEvent("USERS", {{"Gameplay", "Start \xC3"}}), std::invalid_argument);
    // These three bytes would encode U+D800, half of a surrogate pair, which UTF-8 forbids. It
    // stands in the key, so names are checked as well as values.
    EXPECT_THROW(log.LogEvent("USERS", {{"\xED\xA0\x80", "surrogate"}}), std::invalid_argument);
    log.LogEvent("USERS", {{"Gameplay", "Start \xC3\xA9"}});
    log.Flush();
    // Only the valid text, an e with an acute accent, has a line: the refused events left no
    // fragment, and the log went on working after the exceptions.
    EXPECT_EQ(Lines(log.CurrentFile()).size(), 1u);
}

// A full disk is a file size limit of nothing (the kernel refuses every write that would grow a
// file); an unwritable folder lies under a plain file.
TEST_F(EventLogTest, ADiskOrFolderThatRefusesLinesDropsThemWithOneLogLine) {
    {
        const FileSizeLimit full(0);
        log.Activate({.folder = scratch.Path()}, {"0123456789abcdef0123456789abcdef", 1});
        for (int i = 0; i < 5; ++i) log.LogEvent("USERS", {{"Hint", "HintFound"}});
        // Flushed inside the block, so the writes are tried while the limit still holds.
        log.Flush();
    }
    EXPECT_EQ(CountLogLines("Event log: cannot append"), 1);

    ASSERT_TRUE(engine::Files::WriteAllText(scratch / "plain", "a file, not a folder"));
    // A folder cannot be made beneath a plain file, whatever rights the test runs with. The same
    // log object is activated again without being deactivated first.
    log.Activate({.folder = scratch / "plain" / "analytics"}, {"0123456789abcdef0123456789abcdef", 1});
    for (int i = 0; i < 5; ++i) log.LogEvent("USERS", {{"Hint", "HintFound"}});
    log.Flush();
    EXPECT_EQ(CountLogLines("Event log: cannot open"), 1);
}

// What lies where the log belongs and is not a file of its own is damage: a FIFO would hold the
// writer up for good, a link would append wherever it points (a device, a file elsewhere). The
// events are dropped with one log line naming it, and nothing outside the folder changes.
TEST_F(EventLogTest, AFifoOrLinkWhereTheLogBelongsDropsEventsWithOneLogLineAndWritesNothingElsewhere) {
    const ScratchFolder outside;
    ASSERT_TRUE(engine::Files::WriteAllText(outside / "kept.txt", "someone else's\n"));
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
        const char* kind;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }, "a FIFO"},
        {"a link to a file elsewhere",
         [&](const std::filesystem::path& at) { std::filesystem::create_symlink(outside / "kept.txt", at); },
         "a symbolic link"},
        {"a link to a file not there yet",
         [&](const std::filesystem::path& at) { std::filesystem::create_symlink(outside / "new.txt", at); },
         "a symbolic link"},
        {"a link to a device", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/null", at); },
         "a symbolic link"},
    };
    for (const auto& c : cases) {
        const ScratchFolder folder;
        // Planted before the log is activated, so the log finds it already in place.
        c.plant(folder / "events.jsonl");
        log.Activate({.folder = folder.Path()}, {"0123456789abcdef0123456789abcdef", 1});
        for (int i = 0; i < 5; ++i) log.LogEvent("USERS", {{"Hint", "HintFound"}});
        log.Flush();
        log.Deactivate();
        const std::vector<std::string> lines = engine::Debug::TakeCaptured();
        // Counts every captured line, not just matching ones; taking them also clears the capture
        // for the next case.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_THAT(lines[0], ::testing::HasSubstr((folder / "events.jsonl").string() + " is " + c.kind)) << c.what;
        EXPECT_EQ(Lines(outside / "kept.txt"), std::vector<std::string>{"someone else's"}) << c.what;
        // Opening a dangling link in order to create a file would make the file it points to.
        EXPECT_FALSE(std::filesystem::exists(outside / "new.txt")) << c.what;
    }
}

// A child process logs as fast as it can until it is killed; only whole lines may remain.
TEST_F(EventLogTest, AKillDuringHeavyLoggingLeavesOnlyWholeLines) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Debug::SetEcho(false);
        EventLog busy;
        // A cap of 1,073,741,824 bytes keeps rotation out of the way, so the lines stay in the one
        // file read below.
        busy.Activate({.folder = scratch.Path(), .rotateBytes = 1u << 30}, {"0123456789abcdef0123456789abcdef", 1});
        const std::string padding(200, 'x');
        // Never ends by itself: the child must not return into the test framework and run the
        // remaining tests a second time.
        for (long i = 0;; ++i) busy.LogEvent("USERS", {{"Gameplay", "Start " + std::to_string(i) + padding}});
    }
    const auto file = scratch / "events.jsonl";
    // Waits ten seconds or a little more at most. The error code form is used because the file may
    // not exist yet.
    for (int tries = 0; tries < 10000; ++tries) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > 2'000'000) break;
        usleep(1000);
    }
    // This signal cannot be caught, so the child gets no chance to flush or close anything.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped no write of its can still be under way, and the file is final.
    waitpid(child, &status, 0);
    const std::string text = engine::Files::ReadAllText(file).value_or("");
    // Also guards the look at the last character: a file that could not be read counts as empty
    // and stops the test here.
    ASSERT_GT(text.size(), 2'000'000u);
    EXPECT_EQ(text.back(), '\n');
    int parsed = 0;
    for (const std::string& line : Lines(file)) {
        const json event = json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << "a torn line: " << line.substr(0, 80);
        ++parsed;
    }
    // Follows from the size: 2,000,000 bytes hold more than 5000 lines as long as a line stays
    // below 400 bytes, and the padding takes 200 of them.
    EXPECT_GT(parsed, 5000);
}
