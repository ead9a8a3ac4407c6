#include "shell/UiController.h"

#include <cmath>

#include "economy/TimerScript.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "play/AppController.h"
#include "play/GameController.h"
#include "progress/MyPrefsValues.h"
#include "progress/PrefsKeys.h"
#include "services/AdsManager.h"
#include "services/AnalyticsCustomFunc.h"
#include "services/Utility.h"

namespace shell {

using play::AppController;
using play::GameController;
using services::AnalyticsCustomFunc;

UiController::UiController() {
    BindMethod("LoadScene", [this] { LoadScene(); });
    BindMethod("BttnClickSound", [this] { BttnClickSound(); });
    BindMethod("MusicOnOff", [this] { MusicOnOff(); });
    BindMethod("SoundOnOff", [this] { SoundOnOff(); });
    BindMethod("PlayButton", [this] { PlayButton(); });
    BindMethod("RateLink", [this] { RateLink(); });
    BindMethod("LevelSelectionBack", [this] { LevelSelectionBack(); });
    BindMethod("LevelSelectionHome", [this] { LevelSelectionHome(); });
    BindMethod("GameStartedSkip", [this] { GameStartedSkip(); });
    BindMethod("ExitGame", [this] { ExitGame(); });
    BindMethod("AskVideoLater", [this] { AskVideoLater(); });
    BindMethod("ShowInterstitial", [this] { ShowInterstitial(); });
}

// --- creation -------------------------------------------------------------------------------

float UiController::AspectValue(int width, int height) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return static_cast<float>(std::nearbyint(ratio * 100.0f)) / 100.0f;  // the default mode rounds halves to even
}

void UiController::Awake() {
    FitToScreen();
    if (!isSplash) {
        if (engine::GameObject* fade = engine::GameObject::Find("FadePanel"))
            fadePanelAnimator = fade->GetComponent<engine::Animator>();
        InitializeAudioSource();
    }
    engine::Application::SetTargetFrameRate(60);
}

// The play scene's back key belongs to its controller (the pause dialogue); the splash has none.
void UiController::Update() {
    if (!engine::Input::GetBackKeyDown()) return;
    if (isMainMenu) {
        engine::Application::Quit();
        economy::TimerScript::SetTime();
    } else if (isLevelSelection) LoadLevel("MenuScene");
}

void UiController::FitToScreen() {
    const float r = AspectValue(engine::Screen::Width(), engine::Screen::Height());
    const bool tall = r >= 0.35f && r <= 0.5f;
    if (isMainMenu) {
        GameController::isGameplay = false;
        if (auto* ads = services::AdsManager::Instance()) ads->ShowSingleBanner(platform::BannerPos::Top);
        engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
        GameController::currentExtraWordsMade = 0;
        if (canvas && (r == 0.56f || r == 0.67f || r == 0.75f || r == 0.6f)) canvas->matchWidthOrHeight = 1;
        if (canvas && tall) canvas->matchWidthOrHeight = 0;
    }
    if (isLevelSelection) {
        GameController::isGameplay = false;
        engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
        if (canvas && tall) canvas->matchWidthOrHeight = 0;
    }
    if (gamePlay) {
        GameController::isGameplay = true;
        engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
        if (!tall) return;
        if (topPanel) topPanel->SetPosition(topPanel->Position() - glm::vec3(0, 0.5f, 0));
        if (belowWordsParent) belowWordsParent->SetPosition({0, -4.49f, 5});
        engine::Camera* camera = gameObject->GetComponent<engine::Camera>();
        if (camera) camera->orthographicSize = 8.14f;
        for (engine::CanvasScaler* scaler : {canvas, gamePlayCanvas, foundWordsCanvas})
            if (scaler) scaler->matchWidthOrHeight = 0;
        const glm::vec3 p = transform().Position();
        transform().SetPosition({p.x, -0.25f, p.z});
    }
}

// --- sound ----------------------------------------------------------------------------------

void UiController::InitializeAudioSource() {
    if (isSplash) return;
    audioSourceObj = engine::GameObject::Find("AudioSources");
    if (!audioSourceObj) return;
    std::vector<engine::AudioSource*> sources;
    audioSourceObj->GetComponentsInChildren(sources);
    if (sources.size() >= 2) {
        soundAudioSource = sources[0];
        musicAudioSource = sources[1];
    }
}

void UiController::PlaySound(const Clip& soundToPlay) {
    if (engine::AudioSource* channel = soundAudioSource.Get())
        channel->PlayOneShot(soundToPlay, engine::Random::Range(0.5f, 1.0f));
}

void UiController::BttnClickSound() { PlaySound(bttnClickSound); }

void UiController::Toggle(bool& flag, engine::Image* button, const std::string& onSprite,
                          const std::string& offSprite, engine::AudioSource* channel) {
    PlaySound(bttnClickSound);
    if (button) button->picture = flag ? onSprite : offSprite;
    if (channel) channel->SetVolume(flag ? 1.0f : 0.0f);
    flag = !flag;
}

void UiController::MusicOnOff() { Toggle(isMusic, musicBttn, isMusicSprite, isNotMusicSprite, musicAudioSource.Get()); }

void UiController::SoundOnOff() { Toggle(isSound, soundBttn, isSoundSprite, isNotSoundSprite, soundAudioSource.Get()); }

// --- scene changes --------------------------------------------------------------------------

void UiController::LoadLevel(const std::string& sceneName) {
    if (fadePanelAnimator) fadePanelAnimator->SetTrigger("FadeIn");
    tempSceneName = isLevelSelection && !lastSceneName.empty() ? lastSceneName : sceneName;
    if (sceneName == "LevelSelection")
        lastSceneName = std::string(engine::Engine::Current().scenes.ActiveName());
    Invoke("LoadScene", 1);
}

void UiController::LoadFromMenu(const std::string& sceneName) {
    tempSceneName = sceneName;
    Invoke("LoadScene", 1);
    if (fadePanelAnimator) fadePanelAnimator->SetTrigger("FadeIn");
}

void UiController::LoadScene() { StartCoroutine(LoadSceneASynce(tempSceneName)); }

engine::Routine UiController::LoadSceneASynce(std::string sceneToLoad) {
    const auto operation = engine::Engine::Current().scenes.LoadSceneAsync(sceneToLoad);
    while (!operation->IsDone()) co_await engine::NextFrame{};
}

// --- button handlers ------------------------------------------------------------------------

void UiController::PlayButton() {
    AnalyticsCustomFunc::ReportEvent("MainMenu", "PlayButton");
    services::Utility::ShowAds();
    economy::TimerScript::SetTime();
    PlaySound(bttnClickSound);
    PlaySound(playButtonSound);
    LoadLevel("GamePlay");
}

void UiController::RateLink() {
    AnalyticsCustomFunc::ReportEvent("MainMenu", "RateButton");
    PlaySound(bttnClickSound);
    engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::IsRated, 1);
    engine::Application::OpenUrl("market://details?id=" + engine::Application::Identifier());
}

void UiController::LevelSelectionBack() { AnalyticsCustomFunc::ReportEvent("LevelSelection", "Back"); }
void UiController::LevelSelectionHome() { AnalyticsCustomFunc::ReportEvent("LevelSelection", "Home"); }

void UiController::GameStartedComplete(int levelNumber) {
    AnalyticsCustomFunc::ReportEvent("Level", std::to_string(levelNumber) + " Completed");
}

void UiController::GameStartedSkip() { AnalyticsCustomFunc::ReportEvent("PauseDialogue", "Home"); }

void UiController::ExitGame() {
    engine::Application::Quit();
    engine::Debug::Log("Exit Event Called...");
}

void UiController::AskVideoLater() { AppController::canMakeLine = true; }

void UiController::ShowInterstitial() {
    if (auto* ads = services::AdsManager::Instance()) ads->ShowPacedInterstitial();
}

}  // namespace shell
