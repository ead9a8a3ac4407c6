/*
 * Runs the sound, scene changes and reports that a scene's controller offers to other code. A
 * scene change stores its target in tempSceneName, starts the fade and schedules LoadScene by
 * name, which then loads in a coroutine. The last scene name and the audio channels are static, so
 * they outlive any one controller.
 */
#include "shared/SceneUi.h"

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/PrefsKeys.h"

namespace shared {

SceneUi::SceneUi() {
    // Invoke finds LoadScene by this text, so the name here and in the Invoke calls must stay the
    // same.
    BindMethod("LoadScene", [this] { LoadScene(); });
    BindMethod("BttnClickSound", [this] { BttnClickSound(); });
}

SceneUi* SceneUi::OfMainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->gameObject->GetComponent<SceneUi>() : nullptr;
}

bool SceneUi::CloseDialogueOnTop() {
    // Stops at the first closer that answers true, so one key press reaches one open dialogue at
    // most.
    for (const auto& close : backClosers)
        if (close()) return true;
    return false;
}

// --- sound ----------------------------------------------------------------------------------

void SceneUi::PlaySound(const Clip& soundToPlay) {
    // Without a live channel the sound is skipped.
    if (engine::AudioSource* channel = soundAudioSource.Get())
        channel->PlayOneShot(soundToPlay, engine::Random::Range(0.5f, 1.0f));
}

void SceneUi::BttnClickSound() { PlaySound(bttnClickSound); }

// --- scene changes --------------------------------------------------------------------------

void SceneUi::LoadLevel(const std::string& sceneName) {
    if (fadePanelAnimator) fadePanelAnimator->SetTrigger("FadeIn");
    // On the level selection scene a remembered scene wins over sceneName: opened from scene A, it
    // leads back to A whatever name is passed. This reads lastSceneName before the lines below may
    // replace it.
    tempSceneName = isLevelSelection && !lastSceneName.empty() ? lastSceneName : sceneName;
    if (sceneName == "LevelSelection")
        lastSceneName = std::string(engine::Engine::Current().scenes.ActiveName());
    // The target is read when the second is up, so another call within that time changes where
    // this one leads.
    Invoke("LoadScene", 1);
}

void SceneUi::LoadFromMenu(const std::string& sceneName) {
    tempSceneName = sceneName;
    Invoke("LoadScene", 1);
    if (fadePanelAnimator) fadePanelAnimator->SetTrigger("FadeIn");
}

// The coroutine takes the name by value, so a later change to tempSceneName cannot alter a load
// under way.
void SceneUi::LoadScene() { StartCoroutine(LoadSceneASynce(tempSceneName)); }

// A scene that is not in the list leaves the player where they are, not behind the fade.
engine::Routine SceneUi::LoadSceneASynce(std::string sceneToLoad) {
    const auto operation = engine::Engine::Current().scenes.LoadSceneAsync(sceneToLoad);
    while (!operation->IsDone()) co_await engine::NextFrame{};
    if (operation->Failed() && fadePanelAnimator) fadePanelAnimator->SetTrigger("FadeOut");
}

// --- reports --------------------------------------------------------------------------------

void SceneUi::GameStartedComplete(int levelNumber) {
    AnalyticsCustomFunc::ReportEvent("Level", std::to_string(levelNumber) + " Completed");
}

void SceneUi::RateGame(engine::GameObject* noOpenerNotice) {
    // Set before the store page is tried, so it stays set even when only the notice appears.
    engine::PlayerPrefs::SetInt(MyFunctions::PrefsKeys::IsRated, 1);
    engine::Application::OpenUrlOrShow("market://details?id=" + engine::Application::Identifier(), noOpenerNotice);
}

}  // namespace shared
