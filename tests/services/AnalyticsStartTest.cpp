// The splash brings the analytics services up once per run: the event log in the data folder,
// the exporter's dependency check and initialisation (whenever its answer comes), and the
// online-services layer.
#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/EventLog.h"
#include "platform/OnlineServices.h"
#include "platform/OtlpExporter.h"
#include "platform/SessionStats.h"
#include "scenes/SceneList.h"
#include "services/AnalyticsExporterInit.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/PrefsKeys.h"
#include "support/ScratchFolder.h"
#include "support/TestCollector.h"

using platform::DependencyStatus;
using platform::OtlpExporter;

namespace {

// Fixture for a full run from the splash. The exporter, event log, session stats, online-services
// answer, data folder and debug capture are process-wide and outlive each test, so whatever a test
// switches on must be put back in TearDown. Only the folder and the engine belong to the test
// itself. Tests configure the exporter first and open the splash afterwards, because the start
// object works from what is configured by then.
class AnalyticsStart : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any scene is loaded, so that the log and session files land under the
        // scratch folder, where the tests look for them.
        engine::Application::SetDataFolder(scratch.Path());
        engine::Debug::BeginCapture();
        scenes::RegisterScenes(engine.scenes);
    }
    void TearDown() override {
        // The scene's objects go first, while the services they may still use are up; the services
        // are stopped after that.
        engine.world.DestroyAll(false);
        OtlpExporter::DefaultInstance().Configure({});  // stopped, and no collector named for later tests
        // Drops the answer function a test may have installed, so that a held or throwing one does
        // not carry over into the next test.
        platform::OnlineServices::SetAnswer({});
        platform::EventLog::DefaultInstance().Deactivate();
        platform::SessionStats::DefaultInstance().End();
        engine::Application::SetDataFolder(std::nullopt);
        engine::Debug::EndCapture();
    }
    // Opens the splash and runs frames until the exporter's start object has its status.
    services::AnalyticsExporterInit& OpenSplash() {
        engine.scenes.LoadSceneAsync(0);
        // The check runs beside the frames, so each turn gives it a real millisecond as well as a
        // frame. 2000 turns allow at least two seconds before the test is failed.
        for (int i = 0; i < 2000; ++i) {
            engine.Step();
            auto* init = services::AnalyticsExporterInit::instance();
            // The start object does not exist until the splash has made it, and its status stays
            // empty until the check answers, so both are tested.
            if (init && init->dependencyStatus) return *init;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the dependency check never completed";
        return *services::AnalyticsExporterInit::instance();
    }

    ScratchFolder scratch;
    // Declared after the scratch folder because it is built with that folder's path; members are
    // destroyed in reverse, so the engine also ends before the folder does.
    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(), {.dataDir = scratch.Path()}};
};

}  // namespace

TEST_F(AnalyticsStart, WithoutAnEndpointTheExporterStaysUninitialisedAndTheLogStillRuns) {
    OtlpExporter::DefaultInstance().Configure({});
    services::AnalyticsExporterInit& init = OpenSplash();
    // An unnamed endpoint is a completed check with a negative answer, not a check that never
    // ends, which is why OpenSplash still returns here.
    EXPECT_EQ(*init.dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(init.initialized);
    EXPECT_TRUE(engine::Debug::Contains("Could not resolve all analytics dependencies: UnavailableMissing"));
    EXPECT_TRUE(platform::EventLog::DefaultInstance().IsActive());
    EXPECT_EQ(platform::EventLog::DefaultInstance().CurrentFile(), scratch / "analytics" / "events.jsonl");
    EXPECT_TRUE(platform::SessionStats::DefaultInstance().IsOpen());
    EXPECT_TRUE(std::filesystem::exists(scratch / "analytics" / "sessions.json"));
}

TEST_F(AnalyticsStart, WithAnEndpointAndConsentTheExporterStartsAndLogsTheLoginEvent) {
    TestCollector collector;
    OtlpExporter::DefaultInstance().Configure({.endpoint = collector.Endpoint(), .batchDelaySeconds = 0.005});
    // Written to the store before the splash opens, so that the consent is already there when the
    // exporter starts.
    engine.Store().SetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 1);
    services::AnalyticsExporterInit& init = OpenSplash();
    EXPECT_EQ(*init.dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(init.initialized);
    EXPECT_TRUE(OtlpExporter::DefaultInstance().Collecting());
    const auto lines = engine::Debug::TakeCaptured();
    const auto enabling = std::ranges::find(lines, "Enabling data collection.");
    // An assert, not an expect: the next line reads past this position, which must not happen from
    // end().
    ASSERT_NE(enabling, lines.end());
    EXPECT_EQ(*(enabling + 1), "Set user properties.");
    // The environment arrives on its own schedule. It has to be known before the event below is
    // reported, because the resource sent with that event is expected to carry it.
    for (int i = 0; i < 100 && platform::OnlineServices::Environment().empty(); ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(platform::OnlineServices::Environment(), "production");
    shared::AnalyticsCustomFunc::ReportEvent("Gameplay", "Start 1");
    // Two records are the login event from the start and the report just made; the login must be
    // the first.
    ASSERT_TRUE(collector.WaitForRecords(2));
    EXPECT_EQ(TestCollector::Attributes(collector.Records()[0])["event.name"], "login");
    // The last body is read because an earlier one, with the login alone, may have left before the
    // environment was known.
    const auto resource = TestCollector::Attributes(collector.Bodies().back()["resourceLogs"][0]["resource"]);
    EXPECT_EQ(resource.at("user.id"), platform::EventLog::DefaultInstance().Identity().installId);
    EXPECT_EQ(resource.at("user.sign_up_method"), "Google");
    EXPECT_EQ(resource.at("deployment.environment"), "production");
}

TEST_F(AnalyticsStart, WithoutConsentNothingLeavesTheMachine) {
    TestCollector collector;
    OtlpExporter::DefaultInstance().Configure({.endpoint = collector.Endpoint(), .batchDelaySeconds = 0.005});
    services::AnalyticsExporterInit& init = OpenSplash();
    // Consent decides whether the exporter collects, not whether it initialises, so the two flags
    // differ in this run.
    EXPECT_TRUE(init.initialized);
    EXPECT_FALSE(OtlpExporter::DefaultInstance().Collecting());
    shared::AnalyticsCustomFunc::ReportEvent("Gameplay", "Start 1");
    // Stopping the exporter before counting makes the zero final: no batch is left to go out after
    // the count is read.
    OtlpExporter::DefaultInstance().Shutdown();
    EXPECT_EQ(collector.Requests(), 0);
}

// The dependency check answers only once the splash has moved on to the menu: the exporter
// starts all the same, in the menu.
TEST_F(AnalyticsStart, ACheckThatAnswersAfterTheSplashHasEndedStillStartsTheExporter) {
    TestCollector collector;
    OtlpExporter& exporter = OtlpExporter::DefaultInstance();
    exporter.Configure({.endpoint = collector.Endpoint(), .batchDelaySeconds = 0.005});
    std::promise<void> answer;
    // A future can only be moved, so share() makes it a copyable one that the lambda can hold by
    // value. The check blocks in it until set_value() below, while the frames go on.
    exporter.SetDependencyCheck([held = answer.get_future().share()](const std::string& endpoint) {
        held.wait_for(std::chrono::seconds(10));  // a slow service; bounded, so a lost start cannot hang the test
        return OtlpExporter::CheckEndpoint(endpoint);
    });
    engine.Store().SetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 1);
    engine.scenes.LoadSceneAsync(0);
    // No sleep is needed here, since frames alone carry the splash to the menu. The loop after
    // set_value() does sleep, because it waits for work outside the frames.
    for (int i = 0; i < 600 && engine.scenes.ActiveName() != "MenuScene"; ++i) engine.Step();
    ASSERT_EQ(engine.scenes.ActiveName(), "MenuScene");
    answer.set_value();
    for (int i = 0; i < 2000 && !exporter.Collecting(); ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The start object has to survive the change of scene, or nobody would be there to take the
    // late answer.
    ASSERT_NE(services::AnalyticsExporterInit::instance(), nullptr);
    EXPECT_TRUE(services::AnalyticsExporterInit::instance()->initialized);
    EXPECT_TRUE(exporter.Collecting());
    ASSERT_TRUE(collector.WaitForRecords(1));
    EXPECT_EQ(TestCollector::Attributes(collector.Records()[0])["event.name"], "login");
}

// The online-services layer answers with an error only once the splash has moved on to the menu:
// the menu keeps going meanwhile and the error is logged there.
TEST_F(AnalyticsStart, AnOnlineServicesErrorThatComesAfterTheSplashHasEndedIsStillLogged) {
    std::promise<void> answer;
    platform::OnlineServices::SetAnswer([held = answer.get_future().share()](const std::string&) {
        held.wait_for(std::chrono::seconds(10));  // a slow service; bounded, so a lost start cannot hang the test
        // Thrown only after the wait, so the error surfaces while the menu is already the active
        // scene.
        throw std::runtime_error("the online services are unreachable");
    });
    engine.scenes.LoadSceneAsync(0);
    for (int i = 0; i < 600 && engine.scenes.ActiveName() != "MenuScene"; ++i) engine.Step();
    ASSERT_EQ(engine.scenes.ActiveName(), "MenuScene");
    answer.set_value();
    for (int i = 0; i < 2000 && !engine::Debug::Contains("the online services are unreachable"); ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checked again after the error, since a failed service must not throw the player out of the
    // menu.
    EXPECT_EQ(engine.scenes.ActiveName(), "MenuScene");
    EXPECT_TRUE(engine::Debug::Contains("the online services are unreachable"));
}

// A run that starts in another scene (--scene) brings up the same services as one from the
// splash, each in the scene's first frame.
TEST(AnalyticsStartElsewhere, EveryStartSceneBringsUpTheServicesTheSplashWould) {
    // Each pass is a complete run with its own folder, collector and engine, so nothing stored by
    // one start scene can help the next.
    for (const char* scene : {"Splash", "MenuScene", "GamePlay", "LevelSelection"}) {
        SCOPED_TRACE(scene);
        ScratchFolder scratch;
        engine::Application::SetDataFolder(scratch.Path());
        TestCollector collector;
        OtlpExporter::DefaultInstance().Configure({.endpoint = collector.Endpoint(), .batchDelaySeconds = 0.005});
        {
            // The inner block ends the engine before the process-wide services are reset and
            // before the scratch folder goes.
            engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), {.dataDir = scratch.Path()});
            engine.Store().SetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 1);
            scenes::RegisterScenes(engine.scenes, scene);
            engine.scenes.LoadSceneAsync(scene);
            // Exactly one frame: the log and the session must be up after it. The exporter gets
            // the longer loop below, as its check may take time.
            engine.Step();
            EXPECT_TRUE(platform::EventLog::DefaultInstance().IsActive());
            EXPECT_TRUE(platform::SessionStats::DefaultInstance().IsOpen());
            ASSERT_NE(services::AnalyticsExporterInit::instance(), nullptr);
            for (int i = 0; i < 2000 && !OtlpExporter::DefaultInstance().Collecting(); ++i) {
                engine.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_TRUE(OtlpExporter::DefaultInstance().Collecting());
            EXPECT_TRUE(collector.WaitForRecords(1));
            engine.world.DestroyAll(false);
        }
        // This test has no fixture, so it does the same clearing as TearDown by hand, once per
        // scene.
        OtlpExporter::DefaultInstance().Configure({});
        platform::EventLog::DefaultInstance().Deactivate();
        platform::SessionStats::DefaultInstance().End();
        engine::Application::SetDataFolder(std::nullopt);
    }
}
