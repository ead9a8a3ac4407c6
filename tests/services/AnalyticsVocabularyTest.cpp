// The analytics vocabulary: every row reaches both services once, as one "USERS" event with one
// parameter, from the real call sites where the play scene has them; the order of the paired
// reports; and the failure rule.
#include <gmock/gmock.h>

#include <functional>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "services/ShareOnSocialMedia.h"
#include "services/Utility.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/PrefsKeys.h"
#include "support/AnalyticsServices.h"
#include "support/PlayFixture.h"
#include "support/TestAdsAdapter.h"

using shared::AnalyticsCustomFunc;
using Report = AnalyticsServices::Report;

namespace {

// Fixture that plays an action and compares what the event log and the collector took for it. Both
// sides are emptied whenever they are read, so each comparison covers only the reports since the
// previous one. SetUp opens the first level and discards that scene's own start report, which
// leaves both sides empty for the test.
class Vocabulary : public PlayFixture {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::AnalyticsConsent, 1);  // the menu asks no more
        Open(1, 1);
        analytics.TakeLogged();
        analytics.TakeCollected(1);  // "Gameplay" "Start 1" from opening the scene
    }
    void OpenScene(const std::string& name) {
        engine->scenes.LoadScene(name);
        Step(3);
    }
    // What both services took for one action; they must agree.
    std::vector<Report> Reports(const std::function<void()>& action, std::size_t expected) {
        // The expected count goes only to the collector's side, while the log is taken whole, so a
        // report that reached just one service shows as a difference. The log's list is returned,
        // and the caller checks it against the wanted reports.
        action();
        const auto logged = analytics.TakeLogged();
        EXPECT_EQ(analytics.TakeCollected(expected), logged) << "the two services differ";
        return logged;
    }
    AnalyticsServices analytics;
};

// One case of the table. The caption is used only in the failure message; the reports are compared
// letter for letter, capitals included, so "later" and "Later" are different values.
struct Row {
    std::string what;
    std::function<void()> action;
    std::vector<Report> reports;  // in this order, each exactly once
};

}  // namespace

TEST_F(Vocabulary, EveryRowReachesBothServicesOnceAsOneUsersEventWithOneParameter) {
    // Rows whose senders the scenes hold are played through their buttons; the rest (the rewards
    // and the advertising adapter, not built here) are reported as their senders report them.
    const auto direct = [](std::string key, std::string value) {
        // Key and value are captured by copy because the action runs long after this call has
        // returned. For "AdShown" and "Rewarded" the caption is "AdShown Rewarded" and the one
        // expected report is that same pair.
        return Row{key + " " + value, [key, value] { AnalyticsCustomFunc::ReportEvent(key, value); }, {{key, value}}};
    };
    auto* t = this;
    // The rows run from top to bottom in one game without a reset, so each begins where the one
    // before ended. Completing the level leaves play in level 2, hence "Start 2", and "pause,
    // home" leaves the play scene, so rows that need its buttons must stand above it or load the
    // scene themselves. Dialogues are closed within their row, with waits for their animations.
    const std::vector<Row> rows = {
        {"start", [t] { t->engine->scenes.LoadScene("GamePlay"); t->Step(2); }, {{"Gameplay", "Start 1"}}},
        {"shuffle", [t] { t->Press("ShuffleButton"); }, {{"Gameplay", "ShuffleWords"}}},
        {"hint", [t] { t->Press("HintButton"); t->StepSeconds(1); }, {{"Hint", "HintFound"}}},
        {"resume", [t] { t->Press("PauseButton"); t->StepSeconds(0.5f); t->Press("ResumeButton"); t->StepSeconds(0.5f); },
         {{"PauseDialogue", "Resume"}}},
        {"replay", [t] { t->Press("PauseButton"); t->StepSeconds(0.5f); t->Press("ReplayButton"); t->StepSeconds(0.5f); },
         {{"PauseDialogue", "Resume"}, {"PauseDialogue", "Replay"}}},
        {"skip later", [t] { t->Press("SkipButton"); t->StepSeconds(0.5f); t->Press("LaterButton"); t->StepSeconds(0.5f); },
         {{"SkipLevelBtn", "later"}}},
        {"rate now", [t] { t->Game().RateDialogue->SetActive(true); t->Press("RateNowButton"); }, {{"RateDialogue", "RateNow"}}},
        {"rate later", [t] { t->Game().RateDialogue->SetActive(true); t->Press("LaterButton"); }, {{"RateDialogue", "RateLater"}}},
        {"ask a friend, cancelled", [t] { t->Press("AskFriendButton"); t->StepSeconds(0.5f); t->Press("CancelButton"); t->StepSeconds(0.5f); },
         {{"AskaFriend", "Clicked"}, {"AskaFriend", "NotShared"}}},
        {"ask a friend, copied", [t] { t->Press("AskFriendButton"); t->StepSeconds(0.5f); t->Press("CopyButton"); t->StepSeconds(0.5f); },
         {{"AskaFriend", "Clicked"}, {"AskaFriend", "Shared through Clipboard"}}},
        {"ask a friend, folder", [t] { t->Press("AskFriendButton"); t->StepSeconds(0.5f); t->Press("FolderButton"); t->StepSeconds(0.5f); },
         {{"AskaFriend", "Clicked"}, {"AskaFriend", "Unknown"}}},
        {"level completed, continue",
         [t] { t->Trace("CAT"); t->Trace("ACT"); t->StepSeconds(1.5f); t->Press("ContinueButton"); t->StepSeconds(2); },
         {{"Level", "1 Completed"}, {"Gameplay", "Start 2"}}},
        {"interstitial through the front",
         [t] {
             // The adapter lives for this row only. Left in place, it could add "AdShown" reports
             // to later rows that open the pause dialogue.
             engine::GameObject* adapter = engine::GameObject::Create("Adapter");
             adapter->AddComponent<TestAdsAdapter>();
             services::Utility::ShowAds();
             engine::GameObject::DestroyImmediate(adapter);
         },
         {{"AdShown", "Interstitial"}}},
        direct("ExtraWordsDialogue", "Claimed"),
        direct("ExtraWordsDialogue", "ClaimDoubleRewarded"),
        direct("AdShown", "Rewarded"),
        direct("AdShown", "RewardedInterstitial"),
        direct("AdShown", "AppOpen"),
        direct("VideoShop", "WatchedVideo"),
        direct("VideoShop", "Later"),
        direct("MainMenu", "LuckySpinClicked"),
        direct("MainMenu", "LuckySpinClickedButNotAvailable"),
        direct("DailySpinPage", "SpinButton"),
        direct("DailySpinPage", "ExtraSpinClaimedOnVideo"),
        direct("DailySpinPage", "Closed"),
        direct("Spin", "Completed with 50 Coins"),
        {"pause, home", [t] { t->Press("PauseButton"); t->StepSeconds(0.5f); t->Press("HomeButton"); },
         {{"PauseDialogue", "Home"}}},
        {"menu, play", [t] { t->OpenScene("MenuScene"); t->Press("PlayButton"); }, {{"MainMenu", "PlayButton"}}},
        {"menu, rate", [t] { t->OpenScene("MenuScene"); t->Press("RateButton"); }, {{"MainMenu", "RateButton"}}},
        {"chapter map, back", [t] { t->OpenScene("LevelSelection"); t->Press("BackButton"); }, {{"LevelSelection", "Back"}}},
        {"chapter map, home", [t] { t->OpenScene("LevelSelection"); t->Press("HomeButton"); }, {{"LevelSelection", "Home"}}},
        {"chapter map, a level",
         [t] {
             t->OpenScene("LevelSelection");
             t->Press("Chapter 1");
             // One frame between the presses lets the chapter's level buttons come up before one
             // of them is pressed.
             t->Step();
             t->Press("Level 1");
         },
         {{"LevelSelection", "Level 1 Played"}}},
        {"skip by video",
         [t] {
             engine::GameObject* adapter = engine::GameObject::Create("Adapter");
             adapter->AddComponent<TestAdsAdapter>();
             // Makes the game believe it is online, whatever the machine's network is, so that the
             // video can be offered. It is set before the scene loads and lifted at the end of the
             // row.
             engine::Application::SetReachabilityOverride(true);
             t->OpenScene("GamePlay");
             // Loading the scene reports its own start, so this row expects two reports: "Start 1"
             // first, then the skip.
             t->StepSeconds(1);
             t->Press("SkipButton");
             t->StepSeconds(0.5f);
             t->Press("WatchButton");
             t->StepSeconds(0.5f);
             engine::Application::SetReachabilityOverride(std::nullopt);
             engine::GameObject::DestroyImmediate(adapter);
         },
         {{"Gameplay", "Start 1"}, {"SkipLevelBtn", "WatcheVideo"}}},
    };
    headless->SetPixelReader(engine::OffscreenRenderer::Read);
    // Files that the rows write to the data folder go to the scratch folder; the default comes
    // back after the loop.
    engine::Application::SetDataFolder(analytics.folder.Path());
    for (const Row& row : rows) {
        // The row's own number of reports is the count to collect, for example 2 for "replay",
        // which reports "Resume" and then "Replay". A failing row is named by its caption and the
        // rest still run.
        EXPECT_EQ(Reports([&] { row.action(); }, row.reports.size()), row.reports) << row.what;
    }
    engine::Application::SetDataFolder(std::nullopt);
}

TEST_F(Vocabulary, ASharedAnswerWithoutATargetNameReadsSharedThroughAndNothingMore) {
    // The handler is called directly because the dialogue's buttons supply a target of their own:
    // "Clipboard" gives "Shared through Clipboard", while an empty name leaves the text ending in
    // its space.
    auto* ask = engine::GameObject::Find("AskaFriend")->GetComponent<services::ShareOnSocialMedia>();
    EXPECT_THAT(Reports([&] { ask->OnShareCompelte(platform::ShareResult::Shared, ""); }, 1),
                ::testing::ElementsAre(Report{"AskaFriend", "Shared through "}));
}

// Text that is not UTF-8 makes the event log raise: the exporter gets nothing for that report.
TEST_F(Vocabulary, WhenTheFirstServiceRaisesTheSecondGetsNothingAndOneLineIsLogged) {
    // Empties the list of reports left from opening the scene, so that the size checked at the end
    // counts this test alone.
    AnalyticsCustomFunc::TakeReported();
    engine::Debug::BeginCapture();
    // The byte FF occurs nowhere in valid UTF-8. The exception has to stay inside ReportEvent, or
    // the next report would never be made.
    AnalyticsCustomFunc::ReportEvent("Gameplay", "Start \xFF");
    AnalyticsCustomFunc::ReportEvent("Gameplay", "ShuffleWords");
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    // Two reports but one error line: the good report must not log one, and the bad one must not
    // log twice.
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.starts_with("ex.Message : "); }), 1);
    // The report after the failure reaches both services, so one bad text does not block later
    // ones.
    EXPECT_THAT(analytics.TakeLogged(), ::testing::ElementsAre(Report{"Gameplay", "ShuffleWords"}));
    EXPECT_THAT(analytics.TakeCollected(1), ::testing::ElementsAre(Report{"Gameplay", "ShuffleWords"}));
    // Only the good report is listed; one that raised does not count as reported.
    EXPECT_THAT(AnalyticsCustomFunc::TakeReported(), ::testing::SizeIs(1));
}
