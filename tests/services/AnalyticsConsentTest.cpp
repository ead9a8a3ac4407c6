// The menu asks once about usage data, when a collector is named; the answer is the consent.
#include <gmock/gmock.h>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/OtlpExporter.h"
#include "progress/PrefsKeys.h"
#include "support/PlayFixture.h"
#include "support/TestCollector.h"

using platform::OtlpExporter;

namespace {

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
