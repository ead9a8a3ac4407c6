#pragma once
// The interface controller of every scene, on the scene's main camera: fits the canvases to the
// screen (again whenever the screen's size changes, before that frame is laid out), changes scenes behind the "FadePanel" fade,
// plays every sound through the shared sound channel, runs the music and sound switches, and
// carries the small handlers that scenes bind to their buttons.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include <glm/glm.hpp>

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
    bool isMusic = false, isSound = false;  // the channel is muted: the switch's next press brings it back
    std::string isMusicSprite = "music_on", isNotMusicSprite = "music_off";
    std::string isSoundSprite = "sound_on", isNotSoundSprite = "sound_off";
    engine::Image* musicBttn = nullptr;
    engine::Image* soundBttn = nullptr;
    engine::GameObject* noOpenerNotice = nullptr;  // shown when the rate link cannot be opened here

    void Awake() override;
    void Start() override;   // the switches show their channels as they are
    void Update() override;  // the back key of the menus

    // The scene's own dialogues, topmost first: each closes its dialogue (or keeps it, when it
    // cannot close now) and answers true when it was open. The back key asks them first.
    std::vector<std::function<bool()>> backClosers;
    bool CloseDialogueOnTop();  // true when a dialogue took the back key

    static float AspectValue(int width, int height);  // width/height to two places, halves to even

    void PlaySound(const Clip& soundToPlay);  // once on the sound channel, loudness 0.5..1
    void BttnClickSound();
    void MusicOnOff();  // mutes or unmutes the music channel and keeps the choice for later runs
    void SoundOnOff();  // the same for the sound channel
    void InitializeAudioSource();

    void LoadLevel(const std::string& sceneName);     // fade, then the scene a second later
    void LoadFromMenu(const std::string& sceneName);  // the same, without the chapter-map return rule
    void LoadScene();
    engine::Routine LoadSceneASynce(std::string sceneToLoad);  // a failed load clears the fade again
    void PlayButton();
    void RateLink();  // the store page of the game, or the notice where nothing can open it
    void LevelSelectionBack();
    void LevelSelectionHome();
    void GameStartedComplete(int levelNumber);  // reports "Level" with levelNumber + " Completed"
    void GameStartedSkip();
    void ExitGame();
    void AskVideoLater();
    void ShowInterstitial();

private:
    // What the scene content set before any fitting, so a later fit starts from it again.
    struct Authored {
        float canvasMatch = 0, gamePlayMatch = 0, foundWordsMatch = 0;
        glm::vec2 topPanelAnchored{0.0f};
        glm::vec3 belowWordsPosition{0.0f};
        float orthographicSize = 0;
        glm::vec3 cameraPosition{0.0f};
    };
    void SceneComesUp();
    void TakeAuthoredLayout();
    void FitToScreen();
    void ArrangeTallPlayScreen();
    void RestoreAuthoredLayout();
    void ShowSwitch(bool muted, engine::Image* button, const std::string& onSprite, const std::string& offSprite);
    void Toggle(bool& muted, engine::Image* button, const std::string& onSprite, const std::string& offSprite,
                engine::AudioSource* channel, std::string_view rememberKey);

    Authored authored;
};

}  // namespace shell
