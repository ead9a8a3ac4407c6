// The second analytics service: OTLP/HTTP JSON batches at a local collector, the endpoint as its
// dependency check, consent and its withdrawal, the queue on disk while the collector cannot be
// reached, the collector's answers as OTLP/HTTP reads them, a quit during a send, and a slow
// collector that never holds up a frame.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <ctime>
#include <set>
#include <thread>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/OtlpExporter.h"
#include "support/ScratchFolder.h"
#include "support/TestCollector.h"

using nlohmann::json;
using platform::DependencyStatus;
using platform::ExporterSettings;
using platform::OtlpExporter;

namespace {

constexpr const char* kUid = "[0-9A-HJKMNP-TV-Z]{26}";  // a ULID

class ExporterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::BeginCapture(); }
    void TearDown() override {
        exporter.Shutdown();
        engine::Debug::EndCapture();
    }
    // Quick batches and retries, so that a test waits milliseconds instead of seconds.
    ExporterSettings Quick(const std::string& endpoint, std::size_t maxQueued = 100) {
        return {.endpoint = endpoint,
                .queueFile = scratch / "queue.jsonl",
                .maxQueued = maxQueued,
                .batchDelaySeconds = 0.01,
                .firstRetrySeconds = 0.02,
                .longestRetrySeconds = 0.1,
                .timeoutSeconds = 20};
    }
    void Start(const ExporterSettings& settings) {
        exporter.Configure(settings);
        exporter.SetConsent(true);
        exporter.SetAnalyticsCollectionEnabled(true);
    }
    void Start(const std::string& endpoint, std::size_t maxQueued = 100) { Start(Quick(endpoint, maxQueued)); }
    // Starts sending one event to a collector that holds it unanswered; the settings it ran with.
    ExporterSettings SendHeld(TestCollector& collector, double quitWaitSeconds) {
        collector.Hold();
        ExporterSettings settings = Quick(collector.Endpoint());
        settings.quitWaitSeconds = quitWaitSeconds;
        Start(settings);
        exporter.LogEvent("USERS", "Level", "12 Completed");
        EXPECT_TRUE(collector.WaitUntilHeld());
        return settings;
    }
    bool QueueFileExists() { return std::filesystem::exists(scratch / "queue.jsonl"); }
    // The values of the records' parameter named key, in arrival order.
    static std::vector<std::string> Values(const std::vector<json>& records, const std::string& key) {
        std::vector<std::string> values;
        for (const json& record : records) values.push_back(TestCollector::Attributes(record)[key]);
        return values;
    }
    // Collecting for a collector not yet listening on port, the queue in queueFile.
    void StartAway(int port, const std::filesystem::path& queueFile) {
        ExporterSettings settings = Quick("http://127.0.0.1:" + std::to_string(port));
        settings.queueFile = queueFile;
        Start(settings);
    }
    static int FreePort() {
        TestCollector probe;
        return probe.Port();
    }

    ScratchFolder scratch;
    OtlpExporter exporter;
};

}  // namespace

TEST(ExporterEndpoint, TheDependencyCheckIsTheEndpointsValidity) {
    struct Case {
        std::string endpoint;
        DependencyStatus status;
        // Empty for each endpoint that is not available. Otherwise /v1/logs is added once: a
        // trailing slash is not doubled, and an address that already ends in the path stays as it
        // is.
        std::string logsUrl;
    };
    const Case cases[] = {
        {"", DependencyStatus::UnavailableMissing, ""},
        {"http://127.0.0.1:4318", DependencyStatus::Available, "http://127.0.0.1:4318/v1/logs"},
        {"https://collector.example.com/", DependencyStatus::Available, "https://collector.example.com/v1/logs"},
        {"http://collector:4318/otlp/v1/logs", DependencyStatus::Available, "http://collector:4318/otlp/v1/logs"},
        {"ftp://collector:4318", DependencyStatus::UnavailableInvalid, ""},
        {"collector:4318", DependencyStatus::UnavailableInvalid, ""},
        {"http://", DependencyStatus::UnavailableInvalid, ""},
        {"not a url at all", DependencyStatus::UnavailableInvalid, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OtlpExporter::CheckEndpoint(c.endpoint), c.status) << c.endpoint;
        EXPECT_EQ(OtlpExporter::LogsUrl(c.endpoint), c.logsUrl) << c.endpoint;
    }
    OtlpExporter exporter;
    exporter.Configure({.endpoint = "ftp://nowhere"});
    // The asynchronous check gives the same verdict through a future; get waits for it.
    EXPECT_EQ(exporter.CheckAndFixDependenciesAsync().get(), DependencyStatus::UnavailableInvalid);
}

TEST_F(ExporterTest, BatchesArriveAtTheCollectorInTheOpenTelemetryLogsFormat) {
    TestCollector collector;
    Start(collector.Endpoint());
    exporter.SetUserProperty("sign_up_method", "Google");
    exporter.SetResource("user.id", "0123456789abcdef0123456789abcdef");
    exporter.LogEvent("USERS", "Gameplay", "Start 12");
    exporter.LogEvent("login");
    ASSERT_TRUE(collector.WaitForRecords(2));
    const auto records = collector.Records();
    EXPECT_EQ(records[0]["eventName"], "USERS");
    EXPECT_EQ(records[0]["body"]["stringValue"], "USERS");
    EXPECT_EQ(records[0]["severityNumber"], 9);
    EXPECT_THAT(records[0]["timeUnixNano"].get<std::string>(), ::testing::MatchesRegex("[0-9]{19}"));
    EXPECT_THAT(TestCollector::Attributes(records[0]),
                ::testing::ElementsAre(::testing::Pair("Gameplay", "Start 12"), ::testing::Pair("event.name", "USERS"),
                                       ::testing::Pair("log.record.uid", ::testing::MatchesRegex(kUid))));
    EXPECT_THAT(TestCollector::Attributes(records[1]),
                ::testing::ElementsAre(::testing::Pair("event.name", "login"),
                                       ::testing::Pair("log.record.uid", ::testing::MatchesRegex(kUid))));
    auto resource = TestCollector::Attributes(collector.Bodies()[0]["resourceLogs"][0]["resource"]);
    EXPECT_EQ(resource["service.name"], "lexorama");
    EXPECT_EQ(resource["user.id"], "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(resource["user.sign_up_method"], "Google");
    EXPECT_EQ(collector.Bodies()[0]["resourceLogs"][0]["scopeLogs"][0]["scope"]["name"], "lexorama.analytics");
}

TEST_F(ExporterTest, NothingIsCollectedWithoutTheEndpointTheEnablingAndTheConsent) {
    TestCollector collector;
    // Sets all three conditions anew and logs one event under them, so four calls make four
    // events, of which just the last may arrive.
    const auto sends = [&](bool consent, bool enabled, const std::string& endpoint) {
        exporter.Configure({.endpoint = endpoint, .batchDelaySeconds = 0.01});
        exporter.SetConsent(consent);
        exporter.SetAnalyticsCollectionEnabled(enabled);
        exporter.LogEvent("USERS", "Hint", "HintFound");
        return exporter.Collecting();
    };
    EXPECT_FALSE(sends(false, true, collector.Endpoint()));
    EXPECT_FALSE(sends(true, false, collector.Endpoint()));
    EXPECT_FALSE(sends(true, true, ""));
    EXPECT_TRUE(sends(true, true, collector.Endpoint()));
    ASSERT_TRUE(collector.WaitForRecords(1));
    exporter.Shutdown();
    // One record and not four: events logged while a condition was missing are not stored up and
    // sent later, when consent is there.
    EXPECT_EQ(collector.Records().size(), 1u);
}

TEST_F(ExporterTest, EventsWaitOnDiskWhileTheCollectorIsAwayAndDrainWhenItComesBack) {
    const int port = FreePort();
    Start("http://127.0.0.1:" + std::to_string(port));
    for (int i = 0; i < 5; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
    // Waits for both conditions: five events may be queued before the first attempt to send has
    // failed.
    ASSERT_TRUE(Eventually([&] { return !exporter.GetStats().reachable && exporter.GetStats().queued == 5; }));
    // The queue file keeps one event a line, so the newlines count the events.
    EXPECT_EQ(std::ranges::count(*engine::Files::ReadAllText(scratch / "queue.jsonl"), '\n'), 5);
    EXPECT_TRUE(engine::Debug::Contains("the collector cannot be reached"));

    // Takes the very port the exporter has been trying, as if the collector had come back.
    TestCollector collector(port);
    ASSERT_TRUE(collector.WaitForRecords(5));
    std::vector<std::string> values;
    for (const json& record : collector.Records()) values.push_back(TestCollector::Attributes(record)["Gameplay"]);
    // The order is checked too: the oldest events go out first.
    EXPECT_THAT(values, ::testing::ElementsAre("Start 0", "Start 1", "Start 2", "Start 3", "Start 4"));
    // The collector has the records before its answer reaches the exporter, so the queue empties a
    // little later and the test has to wait for it.
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 0; }));
    EXPECT_FALSE(std::filesystem::exists(scratch / "queue.jsonl"));
    EXPECT_TRUE(engine::Debug::Contains("the collector answers again"));
}

TEST_F(ExporterTest, WhatWaitsAtShutdownGoesOutInTheNextRun) {
    const int port = FreePort();
    Start("http://127.0.0.1:" + std::to_string(port));
    exporter.LogEvent("USERS", "Level", "12 Completed");
    exporter.LogEvent("USERS", "RateDialogue", "RateLater");
    ASSERT_TRUE(Eventually([&] { return !exporter.GetStats().reachable; }));
    exporter.Shutdown();

    TestCollector collector(port);
    // The same exporter and queue file play the next run. No event is logged after this, so
    // whatever arrives must have come from the disk.
    Start(collector.Endpoint());
    ASSERT_TRUE(collector.WaitForRecords(2));
    EXPECT_EQ(TestCollector::Attributes(collector.Records()[1])["RateDialogue"], "RateLater");
}

TEST_F(ExporterTest, TheQueueKeepsTheNewestEventsUpToItsBound) {
    const int port = FreePort();
    Start("http://127.0.0.1:" + std::to_string(port), 3);
    for (int i = 0; i < 3; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
    // The queue is full before more is added, so each of the next five events pushes out the
    // oldest one.
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 3; }));
    for (int i = 3; i < 8; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
    // Eight events less the three that fit make five dropped. Start 0 to Start 4 are gone, and
    // Start 5, 6 and 7 remain.
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().dropped == 5; }));
    TestCollector collector(port);
    ASSERT_TRUE(collector.WaitForRecords(3));
    EXPECT_EQ(TestCollector::Attributes(collector.Records()[0])["Gameplay"], "Start 5");
    EXPECT_EQ(collector.Records().size(), 3u);
}

TEST_F(ExporterTest, ABatchTheCollectorRefusesIsDroppedWithOneLogLineAndABusyOneIsRetried) {
    TestCollector collector;
    // 503 says that the service is busy for now, so the batch must be kept and tried again.
    collector.SetStatus(503);
    Start(collector.Endpoint());
    exporter.LogEvent("USERS", "Hint", "HintFound");
    ASSERT_TRUE(Eventually([&] { return collector.Requests() >= 2; }));  // retried
    collector.SetStatus(200);
    ASSERT_TRUE(collector.WaitForRecords(1));

    // 400 says that the request itself is wrong. Sending it again would not help, so the event is
    // dropped and leaves the queue.
    collector.SetStatus(400);
    exporter.LogEvent("USERS", "Hint", "HintFound");
    // The count is 1, so the batch that was retried earlier was not counted as dropped.
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().dropped == 1; }));
    EXPECT_TRUE(engine::Debug::Contains("the collector refused 1 events"));
    EXPECT_EQ(exporter.GetStats().queued, 0u);
}

// The collector holds every request until released: frames that report events must still run.
TEST_F(ExporterTest, ASlowCollectorNeverHoldsUpAFrame) {
    // Reports from Update, where the game's own code runs, so a LogEvent that waited for the
    // network would stop the frames here.
    struct Reporter : engine::Behaviour {
        OtlpExporter* exporter = nullptr;
        int frames = 0;
        void Update() override {
            exporter->LogEvent("USERS", "Gameplay", "ShuffleWords");
            ++frames;
        }
    };
    TestCollector collector;
    collector.Hold();
    // 121 events gather behind the held request, more than the helper's usual bound of 100; a
    // bound of 1000 keeps them all.
    Start(collector.Endpoint(), 1000);
    exporter.LogEvent("USERS", "Gameplay", "Start 1");
    // The first request must be under way before the frames start, or they might run before the
    // exporter had anything to wait for.
    ASSERT_TRUE(collector.WaitUntilHeld());
    {
        // The engine lives in its own block and is gone, with the reporter, before the collector
        // is released.
        engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
        auto* reporter = engine::GameObject::Create("Reporter")->AddComponent<Reporter>();
        reporter->exporter = &exporter;
        engine.RunFrames(120);
        EXPECT_EQ(reporter->frames, 120);
    }
    EXPECT_EQ(collector.Requests(), 0) << "the frames ran while the collector still held the first request";
    collector.Release();
    // The first event and one from each of the 120 frames.
    ASSERT_TRUE(collector.WaitForRecords(121)) << collector.Records().size() << " records, " << collector.Requests() << " requests";
}

// The queue file is outside input: a line that is not a JSON object never reaches a request body.
TEST_F(ExporterTest, ADamagedOrTornQueueFileSendsOnlyItsWholeRecords) {
    // A complete record in the form the queue file keeps, already shaped as it goes into the
    // request.
    const std::string record =
        R"({"timeUnixNano":"1","eventName":"USERS","body":{"stringValue":"USERS"},)"
        R"("attributes":[{"key":"Hint","value":{"stringValue":"HintFound"}}]})";
    // Four lines: a whole record, a fragment, a whole record and a last line cut off without its
    // newline. Pasted unread into a request, the fragment's brackets would close the lists around
    // it and spoil the whole body.
    ASSERT_TRUE(engine::Files::WriteAllText(scratch / "queue.jsonl",
                                            record + "\n]}],\"x\":{\n" + record + "\n{\"timeUnixNano\":\"2\",\"even"));
    TestCollector collector;
    Start(collector.Endpoint());
    ASSERT_TRUE(collector.WaitForRecords(2));
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 0; }));
    EXPECT_EQ(collector.Records().size(), 2u);
    // Both good records go out in a single batch, so the damage between them neither splits nor
    // delays it.
    EXPECT_EQ(collector.Requests(), 1);
    // Two lines could not be used, but the message counts just one of them as damaged.
    EXPECT_TRUE(engine::Debug::Contains("1 damaged lines"));
}

// A queue file deleted while the collector is away (a clean-up, a user) is written again whole
// with the next event: the events that waited before it are not left to memory alone.
TEST_F(ExporterTest, AQueueFileDeletedWhileTheCollectorIsAwayIsWrittenAgainWithEveryWaitingEvent) {
    const int port = FreePort();
    const std::filesystem::path queue = scratch / "queue.jsonl";
    StartAway(port, queue);
    for (int i = 0; i < 3; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 3 && std::filesystem::exists(queue); }));
    std::filesystem::remove(queue);
    exporter.LogEvent("USERS", "Gameplay", "Start 3");
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 4 && std::filesystem::exists(queue); }));
    exporter.Shutdown();
    const std::optional<std::string> kept = engine::Files::ReadAllText(queue);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::ranges::count(*kept, '\n'), 4);

    TestCollector collector(port);
    StartAway(port, queue);
    ASSERT_TRUE(collector.WaitForRecords(4));
}

// A queue folder that takes no writes keeps the waiting events in memory, with one log line.
TEST_F(ExporterTest, AnUnwritableQueueFolderKeepsTheEventsInMemoryAndSaysSoOnce) {
    ASSERT_TRUE(engine::Files::WriteAllText(scratch / "plain", "a file, not a folder"));
    const int port = FreePort();
    StartAway(port, scratch / "plain" / "queue.jsonl");
    for (int i = 0; i < 4; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 4 && !exporter.GetStats().reachable; }));
    TestCollector collector(port);
    ASSERT_TRUE(collector.WaitForRecords(4));
    const auto lines = engine::Debug::TakeCaptured();
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.find("cannot keep the queue") != std::string::npos; }), 1);
}

// A collector can drop the repeats of a record only by an id that is its own and stays with it.
TEST_F(ExporterTest, EveryRecordHasAUniqueIdThatStaysWithItWhenAQuitCutsItsSendShort) {
    TestCollector collector;
    Start(collector.Endpoint());
    for (int i = 0; i < 50; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
    ASSERT_TRUE(collector.WaitForRecords(50));
    const std::vector<std::string> uids = Values(collector.Records(), "log.record.uid");
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), 50u);
    EXPECT_THAT(uids, ::testing::Each(::testing::MatchesRegex(kUid)));
    exporter.Shutdown();

    // The collector has the batch but has not answered when the program quits: it goes again.
    TestCollector slow;
    const ExporterSettings settings = SendHeld(slow, 0);
    exporter.Shutdown();
    Start(settings);
    slow.Release();
    ASSERT_TRUE(slow.WaitForRecords(2));
    const std::vector<json> twice = slow.Records();
    EXPECT_EQ(Values(twice, "Level"), std::vector<std::string>(2, "12 Completed"));
    EXPECT_EQ(Values(twice, "log.record.uid")[0], Values(twice, "log.record.uid")[1]);
}

// A quit while the collector works on a batch waits for its answer (up to quitWaitSeconds, long
// here so that only the answer ends the wait): a batch it took is not sent again by the next run.
TEST_F(ExporterTest, AQuitDuringASendWaitsForTheAnswerSoTheNextRunSendsNothingTwice) {
    TestCollector collector;
    const ExporterSettings settings = SendHeld(collector, 30);
    std::thread quitting([&] { exporter.Shutdown(); });
    ASSERT_TRUE(Eventually([&] { return !exporter.Collecting(); }));  // the quit has begun
    collector.Release();
    quitting.join();
    EXPECT_FALSE(QueueFileExists());

    Start(settings);
    exporter.LogEvent("USERS", "RateDialogue", "RateLater");
    ASSERT_TRUE(collector.WaitForRecords(2));
    exporter.Shutdown();
    EXPECT_EQ(collector.Records().size(), 2u);
    EXPECT_EQ(Values(collector.Records(), "event.name"), std::vector<std::string>(2, "USERS"));
    EXPECT_EQ(Values(collector.Records(), "RateDialogue")[1], "RateLater");
}

// As OTLP/HTTP says: a busy collector or a failing gateway is tried again, a redirect keeps the
// events too (and is never followed), any other 4xx or 5xx drops the batch with one log line.
TEST_F(ExporterTest, EachAnswerOfTheCollectorKeepsOrDropsTheBatchAsOtlpHttpSays) {
    struct Case {
        int status;
        bool kept;
    };
    const Case cases[] = {{429, true},  {502, true},  {503, true},  {504, true},  {301, true},  {302, true},
                          {303, true},  {307, true},  {308, true},  {400, false}, {401, false}, {403, false},
                          {404, false}, {408, false}, {413, false}, {500, false}, {501, false}, {505, false}};
    TestCollector elsewhere;  // where the redirects point
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        TestCollector collector;
        collector.SetStatus(c.status, {{"Location", elsewhere.Endpoint() + "/v1/logs"}});
        Start(collector.Endpoint());
        exporter.LogEvent("USERS", "Hint", "HintFound");
        if (c.kept) {
            ASSERT_TRUE(Eventually([&] { return collector.Requests() >= 2; }));  // tried again
        } else {
            ASSERT_TRUE(Eventually([&] { return exporter.GetStats().dropped == 1; }));
            EXPECT_EQ(exporter.GetStats().queued, 0u);
        }
        collector.SetStatus(200);
        exporter.LogEvent("USERS", "Hint", "ClaimDouble");
        ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 0 && collector.Records().size() > 0; }));
        exporter.Shutdown();
        const std::vector<std::string> kept{"HintFound", "ClaimDouble"}, dropped{"ClaimDouble"};
        EXPECT_EQ(Values(collector.Records(), "Hint"), c.kept ? kept : dropped);
        const auto lines = engine::Debug::TakeCaptured();
        const auto saying = [&](const std::string& words) {
            return std::ranges::count_if(lines, [&](const std::string& l) { return l.find(words) != std::string::npos; });
        };
        EXPECT_EQ(saying("(HTTP " + std::to_string(c.status) + ")"), 1);
        EXPECT_EQ(saying("refused"), c.kept ? 0 : 1);
    }
    EXPECT_EQ(elsewhere.Requests(), 0);
}

// The collector's Retry-After (seconds or an HTTP date) sets the pause before the next try, from a
// second up to the longest pause; without a readable one the exporter's own pause holds.
TEST_F(ExporterTest, TheCollectorsRetryAfterSetsThePauseBeforeTheNextTry) {
    const std::time_t inTwoMinutes = std::time(nullptr) + 120;
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", std::gmtime(&inTwoMinutes));
    struct Case {
        int status;
        std::string retryAfter;
        double shortest, longest;  // the pause expected, in seconds
    };
    const Case cases[] = {{429, "120", 120, 120},       {503, "100000", 300, 300}, {503, date, 110, 120},
                          {429, "0", 1, 1},             {429, "in a while", 200, 200}, {504, "", 200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retryAfter);
        TestCollector collector;
        collector.SetStatus(c.status, c.retryAfter.empty() ? httplib::Headers{}
                                                           : httplib::Headers{{"Retry-After", c.retryAfter}});
        ExporterSettings settings = Quick(collector.Endpoint());
        settings.firstRetrySeconds = 200;
        settings.longestRetrySeconds = 300;
        Start(settings);
        exporter.LogEvent("USERS", "Hint", "HintFound");
        ASSERT_TRUE(Eventually([&] { return exporter.GetStats().retryPauseSeconds > 0; }));
        EXPECT_GE(exporter.GetStats().retryPauseSeconds, c.shortest);
        EXPECT_LE(exporter.GetStats().retryPauseSeconds, c.longest);
        EXPECT_EQ(collector.Requests(), 1);
        exporter.Shutdown();
    }
}

// The collector's address may carry secrets: the log names only its scheme, host, port and path.
TEST_F(ExporterTest, TheLogNamesTheCollectorWithoutTheSecretsItsAddressCarries) {
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(FreePort());
    Start("http://reader:pa55word@" + hostAndPort + "/v1/logs?token=t0ken&team=7#part");
    exporter.LogEvent("USERS", "Hint", "HintFound");
    ASSERT_TRUE(Eventually([&] { return !exporter.GetStats().reachable; }));
    exporter.Shutdown();
    const auto lines = engine::Debug::TakeCaptured();
    EXPECT_THAT(lines, ::testing::Contains("Analytics exporter: sending events to http://" + hostAndPort + "/v1/logs"));
    for (const char* secret : {"pa55word", "reader", "t0ken", "team=7", "part"})
        EXPECT_THAT(lines, ::testing::Each(::testing::Not(::testing::HasSubstr(secret)))) << secret;
}

// Withdrawn consent: what waited for the collector is forgotten with its file, and none of it
// leaves when the collector comes back (consent given again sends only what comes after).
TEST_F(ExporterTest, WithdrawnConsentForgetsWhatWaitsAndNoneOfItLeavesLater) {
    const int port = FreePort();
    Start("http://127.0.0.1:" + std::to_string(port));
    for (int i = 0; i < 3; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
    ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 3 && QueueFileExists(); }));
    exporter.SetConsent(false);
    EXPECT_TRUE(Eventually([&] { return !QueueFileExists() && exporter.GetStats().queued == 0; }));

    TestCollector collector(port);
    exporter.SetConsent(true);
    exporter.LogEvent("USERS", "Hint", "HintFound");
    ASSERT_TRUE(collector.WaitForRecords(1));
    exporter.Shutdown();
    EXPECT_EQ(collector.Records().size(), 1u);
    EXPECT_EQ(Values(collector.Records(), "Hint"), std::vector<std::string>{"HintFound"});
}

// A run whose stored consent is withdrawn drops the queue an earlier run left, before any send.
TEST_F(ExporterTest, ConsentWithdrawnBeforeAnySendDropsTheQueueAnEarlierRunLeft) {
    TestCollector collector;
    const std::string record = R"({"timeUnixNano":"1","eventName":"USERS","body":{"stringValue":"USERS"}})";
    ASSERT_TRUE(engine::Files::WriteAllText(scratch / "queue.jsonl", record + "\n"));
    exporter.Configure(Quick(collector.Endpoint()));
    exporter.SetConsent(false);
    EXPECT_FALSE(QueueFileExists());
    exporter.SetAnalyticsCollectionEnabled(true);
    exporter.SetConsent(true);
    exporter.LogEvent("USERS", "Hint", "HintFound");
    ASSERT_TRUE(collector.WaitForRecords(1));
    exporter.Shutdown();
    EXPECT_EQ(collector.Records().size(), 1u);
}

// A FIFO where the queue file belongs would hold the worker up at its first append, and a link
// would append wherever it points: either is damage, with one log line, and the events wait in a
// file of the queue's own until the collector comes.
TEST_F(ExporterTest, AFifoOrLinkWhereTheQueueBelongsCostsOneLogLineAndTheEventsStillArrive) {
    const struct {
        const char* what;
        void (*plant)(const std::filesystem::path& queue, const std::filesystem::path& outside);
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& queue, const std::filesystem::path&) { ::mkfifo(queue.c_str(), 0600); }},
        {"a link", [](const std::filesystem::path& queue, const std::filesystem::path& outside) {
             std::filesystem::create_symlink(outside, queue);
         }},
    };
    for (const auto& c : cases) {
        const ScratchFolder folder;
        const std::filesystem::path queue = folder / "queue.jsonl", outside = folder / "outside.txt";
        c.plant(queue, outside);
        const int port = FreePort();
        StartAway(port, queue);
        for (int i = 0; i < 3; ++i) exporter.LogEvent("USERS", "Gameplay", "Start " + std::to_string(i));
        ASSERT_TRUE(Eventually([&] { return exporter.GetStats().queued == 3 && !exporter.GetStats().reachable; })) << c.what;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(queue))) << c.what;
        EXPECT_FALSE(std::filesystem::exists(outside)) << c.what;
        TestCollector collector(port);
        ASSERT_TRUE(collector.WaitForRecords(3)) << c.what;
        exporter.Shutdown();
        const auto lines = engine::Debug::TakeCaptured();
        EXPECT_EQ(std::ranges::count_if(lines, [&](const std::string& l) { return l.find(queue.string()) != std::string::npos; }), 1)
            << c.what;
    }
}
