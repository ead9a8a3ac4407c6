// The menu asks once about usage data, when a collector is named; the answer is the consent, and
// taking it back in the settings forgets what waits to be sent.
#include <gmock/gmock.h>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/OtlpExporter.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/PrefsKeys.h"
#include "support/PlayFixture.h"
#include "support/ScratchFolder.h"
#include "support/TestCollector.h"

using platform::OtlpExporter;

namespace {

// Opens the menu with or without a collector endpoint and looks at whether the consent panel is
// up, what answer is stored and whether the exporter collects. Name has to run before OpenMenu,
// because the menu decides on asking as it loads. The exporter is one shared instance, so TearDown
// clears its endpoint while the collector member is still alive.
class ConsentQuestion : public PlayFixture {
protected:
    void TearDown() override { OtlpExporter::DefaultInstance().Configure({}); }  // no collector for later tests
    void Name(const std::string& endpoint) {
        OtlpExporter::DefaultInstance().Configure({.endpoint = endpoint});
        OtlpExporter::DefaultInstance().SetAnalyticsCollectionEnabled(true);
    }
    void OpenMenu() {
        engine->scenes.LoadScene("MenuScene");
        Step(30);
    }
    bool Asked() {
        const engine::GameObject* dialogue = engine::GameObject::Find("ConsentDialogue");
        const engine::Transform* panel = dialogue ? dialogue->transform.Find("Panel") : nullptr;
        // A missing dialogue, a missing panel and a hidden panel all count as not asked.
        return panel && panel->gameObject->ActiveInHierarchy();
    }
    TestCollector collector;
};

}  // namespace

class ConsentAnswer : public ConsentQuestion, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentAnswer, IsAskedOnceWhenACollectorIsNamedAndTheAnswerIsTheConsent) {
    const bool agree = GetParam();
    Name(collector.Endpoint());
    OpenMenu();
    ASSERT_TRUE(Asked());
    ASSERT_TRUE(Press(agree ? "AgreeButton" : "DeclineButton"));
    Back();  // while the question closes: the answer given stands
    Step(30);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MyFunctions::PrefsKeys::AnalyticsConsent, -1), agree ? 1 : 0);
    EXPECT_EQ(OtlpExporter::DefaultInstance().Collecting(), agree);
    OpenMenu();
    EXPECT_FALSE(Asked()) << "asked again after an answer";
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ConsentAnswer, ::testing::Bool());

TEST_F(ConsentQuestion, TheBackKeyClosesTheQuestionAsNotSendingBeforeItQuitsTheMenu) {
    Name(collector.Endpoint());
    OpenMenu();
    ASSERT_TRUE(Asked());
    Back();
    Step(30);
    EXPECT_FALSE(engine->QuitRequested()) << "the back key quit the game past the open question";
    EXPECT_FALSE(Asked());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MyFunctions::PrefsKeys::AnalyticsConsent, -1), 0);
    EXPECT_FALSE(OtlpExporter::DefaultInstance().Collecting());
    Back();
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(ConsentQuestion, IsNotAskedWithoutACollector) {
    Name("");
    OpenMenu();
    EXPECT_FALSE(Asked());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(MyFunctions::PrefsKeys::AnalyticsConsent));
}

// The player turns usage data off in the menu's settings while events wait for a collector that
// cannot be reached: they are forgotten, and none of them leaves when the collector is back.
TEST_F(ConsentQuestion, TurningUsageDataOffInTheSettingsForgetsTheEventsThatWaited) {
    ScratchFolder folder;
    const int port = [] {
        TestCollector probe;
        return probe.Port();
    }();
    OtlpExporter& exporter = OtlpExporter::DefaultInstance();
    exporter.Configure({.endpoint = "http://127.0.0.1:" + std::to_string(port),
                        .queueFile = folder / "queue.jsonl",
                        .batchDelaySeconds = 0.005,
                        .firstRetrySeconds = 0.02,
                        .longestRetrySeconds = 0.05});
    engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 1);
    exporter.SetConsent(true);
    exporter.SetAnalyticsCollectionEnabled(true);
    OpenMenu();
    ASSERT_FALSE(Asked());
    shared::AnalyticsCustomFunc::ReportEvent("MainMenu", "RateButton");
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(folder / "queue.jsonl"); }));

    ASSERT_TRUE(Press("SettingsButton"));
    Step(20);
    ASSERT_TRUE(Press("AnalyticsSwitch"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MyFunctions::PrefsKeys::AnalyticsConsent, -1), 0);
    EXPECT_TRUE(Eventually([&] { return !std::filesystem::exists(folder / "queue.jsonl"); }));

    TestCollector back(port);
    ASSERT_TRUE(Press("AnalyticsSwitch"));  // on again: only what comes from now on goes
    shared::AnalyticsCustomFunc::ReportEvent("MainMenu", "PlayButton");
    ASSERT_TRUE(back.WaitForRecords(1));
    exporter.Shutdown();
    ASSERT_EQ(back.Records().size(), 1u);
    EXPECT_EQ(TestCollector::Attributes(back.Records()[0])["MainMenu"], "PlayButton");
}
