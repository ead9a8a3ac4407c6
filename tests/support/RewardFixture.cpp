/*
 * Sets up the reward tests on top of the play fixture: network reported as up, a fixed local clock
 * and an advert adapter whose fill the test controls. StartRun pairs each new engine with a new
 * adapter, and RunOnDisk and Restart go through it, carrying the clock across by hand. Restart
 * works on the folder in runDir, which RunOnDisk sets first. The remaining methods walk the scenes
 * by pressing buttons or read back what the player would see.
 */
#include "support/RewardFixture.h"

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "scenes/HouseAdsContent.h"
#include "shared/AnalyticsCustomFunc.h"

RewardFixture::RewardFixture() {
    // Without a matching button the press is reported as a test failure.
    engine::Application::SetReachabilityOverride(true);
    InstallAdapter();
    SetClock("2026-03-02T10:00:00");
    // Empties the analytics collected so far, so TakeEvents starts from nothing.
    shared::AnalyticsCustomFunc::TakeReported();
}

void RewardFixture::InstallAdapter() {
    platform::HouseAdsSettings settings;
    auto catalogue = scenes::HouseAdsContent::LoadCatalogue(settings);
    adapter = scenes::HouseAdsContent::Build(settings, std::move(*catalogue));
    // Every kind is set to no fill first, and SetVideoFill then raises rewarded videos to 1. In
    // the other order this loop would switch the videos off again.
    for (platform::AdKind kind : platform::kAdKinds) adapter->SetRule(kind, std::nullopt, 0.0f, 0.0f);
    SetVideoFill(true);
    Step();
}

void RewardFixture::StartRun(const std::filesystem::path& dataDir) {
    runDir = dataDir;
    NewRun(dataDir);
    InstallAdapter();
}

void RewardFixture::RunOnDisk() {
    // The time is read before the new start and fixed again after it, so moving to disk does not
    // shift the clock.
    const engine::LocalDateTime now = engine::LocalClock::Now();
    StartRun(disk / "run0");
    engine::LocalClock::SetFixed(now);
}

void RewardFixture::Restart(RunEnd how, double secondsAway) {
    // The cast drops fractions of a second: 90.9 moves the clock by 90.
    const engine::LocalDateTime back = engine::LocalClock::AddSeconds(engine::LocalClock::Now(),
                                                                      static_cast<std::int64_t>(secondsAway));
    std::filesystem::path next = runDir;
    if (how == RunEnd::Quit) {
        // A quit goes on in the same folder, while a kill moves to a new one: from run0 a first
        // kill leads to run1, a quit stays there, and the next kill leads to run2.
        engine->NotifyQuit();
    } else {
        // A killed program leaves its files as its last frame's flush wrote them: copied now, before
        // anything of this run can write again, they are what the next start finds.
        next = disk / ("run" + std::to_string(++kills));
        std::filesystem::create_directories(next);
        std::filesystem::copy(engine::Engine::StoreFolder(runDir), engine::Engine::StoreFolder(next),
                              std::filesystem::copy_options::recursive);
    }
    StartRun(next);
    engine::LocalClock::SetFixed(back);
}

RewardFixture::~RewardFixture() {
    engine.reset();  // closes the store before its folder goes
    engine::Application::SetReachabilityOverride(std::nullopt);
    engine::LocalClock::UseSystem();
}

void RewardFixture::SetVideoFill(bool fills) {
    adapter->SetRule(platform::AdKind::RewardedVideo, std::nullopt, 0.0f, fills ? 1.0f : 0.0f);
    Step();
}

void RewardFixture::WatchVideo() {
    // A failed ASSERT leaves only this method; the calling test runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(VideoShowing());
    adapter->card->Finish();
    Step(2);
}

void RewardFixture::CloseVideoEarly() {
    ASSERT_TRUE(VideoShowing());
    adapter->card->CloseAdvert();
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
    // 1.2 seconds are 72 frames at 60 a second, after which the menu must be the active scene.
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
    const auto slash = objectPath.find('/');
    engine::GameObject* root = engine::GameObject::Find(objectPath.substr(0, slash));
    // A path without a slash names the root alone and is answered here. Otherwise "A/B/C" finds
    // root A and looks up "B/C" below it.
    if (!root || slash == std::string::npos) return root && root->ActiveInHierarchy();
    engine::Transform* found = root->transform.Find(objectPath.substr(slash + 1));
    return found && found->gameObject->ActiveInHierarchy();
}

int RewardFixture::Pref(const std::string& key) const { return engine::PlayerPrefs::GetInt(key); }

std::vector<std::string> RewardFixture::TakeEvents() {
    std::vector<std::string> out;
    for (const auto& e : shared::AnalyticsCustomFunc::TakeReported()) out.push_back(e.key + "/" + e.value);
    return out;
}
