#pragma once
// The interface controller of every scene, on the scene's main camera: fits the canvases to the
// screen, changes scenes behind the "FadePanel" fade, plays every sound through the shared sound
// channel, and carries the small handlers that scenes bind to their buttons.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class CanvasScaler;
class GameObject;
class Image;
class Transform;
struct AudioClip;
}  // namespace engine

namespace shell {

using Clip = std::shared_ptr<const engine::AudioClip>;

class UiController : public engine::Behaviour {
public:
    UiController();

    // The scene's role: exactly one is set by each scene.
    bool isSplash = false, isMainMenu = false, isLevelSelection = false, gamePlay = false;
    std::string tempSceneName;
    engine::Animator* fadePanelAnimator = nullptr;
    engine::CanvasScaler* canvas = nullptr;
    engine::CanvasScaler* gamePlayCanvas = nullptr;
    engine::CanvasScaler* foundWordsCanvas = nullptr;
    engine::Transform* topPanel = nullptr;
    engine::Transform* belowWordsParent = nullptr;
    Clip bttnClickSound, playButtonSound;
    static inline std::string lastSceneName;

    // Audio: the shared audio object's two channels, bound again in every scene.
    static inline engine::Ref<engine::AudioSource> soundAudioSource;
    static inline engine::Ref<engine::AudioSource> musicAudioSource;
    engine::GameObject* audioSourceObj = nullptr;
    bool isMusic = false, isSound = false;
    std::string isMusicSprite = "music_on", isNotMusicSprite = "music_off";
    std::string isSoundSprite = "sound_on", isNotSoundSprite = "sound_off";
    engine::Image* musicBttn = nullptr;
    engine::Image* soundBttn = nullptr;

    void Awake() override;
    void Update() override;  // the back key: the main menu quits, the chapter map goes back

    static float AspectValue(int width, int height);  // width/height to two places, halves to even

    void PlaySound(const Clip& soundToPlay);  // once on the sound channel, loudness 0.5..1
    void BttnClickSound();
    void MusicOnOff();
    void SoundOnOff();
    void InitializeAudioSource();

    void LoadLevel(const std::string& sceneName);     // fade, then the scene a second later
    void LoadFromMenu(const std::string& sceneName);  // the same, without the chapter-map return rule
    void LoadScene();
    engine::Routine LoadSceneASynce(std::string sceneToLoad);
    void PlayButton();
    void RateLink();
    void LevelSelectionBack();
    void LevelSelectionHome();
    void GameStartedComplete(int levelNumber);  // reports "Level" with levelNumber + " Completed"
    void GameStartedSkip();
    void ExitGame();
    void AskVideoLater();
    void ShowInterstitial();

private:
    void FitToScreen();
    void Toggle(bool& flag, engine::Image* button, const std::string& onSprite, const std::string& offSprite,
                engine::AudioSource* channel);
};

}  // namespace shell
