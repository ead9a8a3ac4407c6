#pragma once
// What every subsystem reaches on the scene's interface controller, the behaviour on the scene's
// main camera: the one sound channel, the scene moves behind the "FadePanel" fade, the back
// key's dialogue closers and the level-complete report. The scene's own button handlers,
// fitting and switches are the shell's, in the controller that derives from this.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
struct AudioClip;
}  // namespace engine

namespace shared {

using Clip = std::shared_ptr<const engine::AudioClip>;

class SceneUi : public engine::Behaviour {
public:
    SceneUi();

    static SceneUi* OfMainCamera();  // the live scene's controller, or null

    // The scene's role: exactly one is set by each scene.
    bool isSplash = false, isMainMenu = false, isLevelSelection = false, gamePlay = false;
    std::string tempSceneName;
    engine::Animator* fadePanelAnimator = nullptr;
    Clip bttnClickSound;
    static inline std::string lastSceneName;

    // Audio: the shared audio object's two channels, bound again in every scene.
    static inline engine::Ref<engine::AudioSource> soundAudioSource;
    static inline engine::Ref<engine::AudioSource> musicAudioSource;

    // The scene's own dialogues, topmost first: each closes its dialogue (or keeps it, when it
    // cannot close now) and answers true when it was open. The back key asks them first.
    std::vector<std::function<bool()>> backClosers;
    bool CloseDialogueOnTop();  // true when a dialogue took the back key

    void PlaySound(const Clip& soundToPlay);  // once on the sound channel, loudness 0.5..1
    void BttnClickSound();

    void LoadLevel(const std::string& sceneName);     // fade, then the scene a second later
    void LoadFromMenu(const std::string& sceneName);  // the same, without the chapter-map return rule
    void LoadScene();
    engine::Routine LoadSceneASynce(std::string sceneToLoad);  // a failed load clears the fade again
    void GameStartedComplete(int levelNumber);  // reports "Level" with levelNumber + " Completed"

    // The player asked to rate: kept under "IsRated", and the game's store page opened, or the
    // notice shown where nothing here opens it.
    static void RateGame(engine::GameObject* noOpenerNotice);
};

}  // namespace shared
