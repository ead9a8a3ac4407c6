/*
 * Sets up a play fixture in which the adverts, network and clock give the same answers each run,
 * then drives the menu, the adverts and the way home. The base constructor has already built the
 * engine, so the adapter is added to a running one. Helpers that act also step the frames their
 * effect needs, so a test can check the result straight after the call.
 */
#include "support/RewardFixture.h"

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "scenes/HouseAdsContent.h"
#include "services/AnalyticsCustomFunc.h"

RewardFixture::RewardFixture() {
    engine::Application::SetReachabilityOverride(true);
    platform::HouseAdsSettings settings;
    auto catalogue = scenes::HouseAdsContent::LoadCatalogue(settings);
    adapter = scenes::HouseAdsContent::Build(settings, std::move(*catalogue));
    // Every kind is first set never to fill; SetVideoFill then turns rewarded videos alone back
    // on.
    for (platform::AdKind kind : platform::kAdKinds) adapter->SetRule(kind, std::nullopt, 0.0f, 0.0f);
    SetVideoFill(true);
    Step();
    SetClock("2026-03-02T10:00:00");
    // Drops events reported during setup, so the first TakeEvents starts empty.
    services::AnalyticsCustomFunc::TakeReported();
}

RewardFixture::~RewardFixture() {
    // Reachability and clock are program-wide and would otherwise stay overridden for later tests.
    engine::Application::SetReachabilityOverride(std::nullopt);
    engine::LocalClock::UseSystem();
}

void RewardFixture::SetVideoFill(bool fills) {
    adapter->SetRule(platform::AdKind::RewardedVideo, std::nullopt, 0.0f, fills ? 1.0f : 0.0f);
    Step();
}

void RewardFixture::WatchVideo() {
    // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(VideoShowing());
    adapter->card->Finish();
    Step(2);
}

void RewardFixture::CloseVideoEarly() {
    ASSERT_TRUE(VideoShowing());
    adapter->card->CloseAdvert();
    // Giving up answers the question that closing early raises, so the question must be open
    // first.
    ASSERT_TRUE(adapter->card->IsAsking());
    adapter->card->GiveUpReward();
    Step(2);
}

void RewardFixture::SetClock(const std::string& at) { engine::LocalClock::SetFixed(*engine::LocalClock::Parse(at)); }

void RewardFixture::OpenMenu() {
    engine->scenes.LoadScene("MenuScene");
    Step(3);
}

void RewardFixture::GoHome() {
    ASSERT_TRUE(Press("PauseButton"));
    Step(20);
    ASSERT_TRUE(Press("HomeButton"));
    // 1.2 seconds is 72 frames, enough for the change of scene that the next line checks.
    StepSeconds(1.2f);
    ASSERT_EQ(engine->scenes.ActiveName(), "MenuScene");
    Step(2);
}

std::string RewardFixture::TimerLabel() const {
    const engine::Text* label = Timer().myTimerText;
    return label->gameObject->ActiveInHierarchy() ? label->text : "";
}

bool RewardFixture::Attention() const { return Timer().myAnimator->Enabled(); }

bool RewardFixture::Shown(const std::string& objectPath) const {
    // Splits at the first slash: "Canvas/Panel/Title" finds the root "Canvas", then "Panel/Title"
    // below it. Without a slash the whole path names the root; an object that is not found counts
    // as not shown.
    const auto slash = objectPath.find('/');
    engine::GameObject* root = engine::GameObject::Find(objectPath.substr(0, slash));
    if (!root || slash == std::string::npos) return root && root->ActiveInHierarchy();
    engine::Transform* found = root->transform.Find(objectPath.substr(slash + 1));
    return found && found->gameObject->ActiveInHierarchy();
}

int RewardFixture::Pref(const std::string& key) const { return engine::PlayerPrefs::GetInt(key); }

std::vector<std::string> RewardFixture::TakeEvents() {
    std::vector<std::string> out;
    for (const auto& e : services::AnalyticsCustomFunc::TakeReported()) out.push_back(e.key + "/" + e.value);
    return out;
}
