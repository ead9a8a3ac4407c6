#pragma once
// The interface controller of every scene, on the scene's main camera: fits the canvases to the
// screen (again whenever the screen's size changes, before that frame is laid out), binds the
// shared audio object's channels, runs the music and sound switches, answers the menus' back
// key and carries the small handlers that scenes bind to their buttons. The sound channel, the
// scene moves and the back key's closers, which every subsystem reaches, are its shared::SceneUi.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "shared/SceneUi.h"

namespace engine {
class AudioSource;
class CanvasScaler;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace shell {

using shared::Clip;

class UiController : public shared::SceneUi {
public:
    UiController();

    engine::CanvasScaler* canvas = nullptr;
    engine::CanvasScaler* gamePlayCanvas = nullptr;
    engine::CanvasScaler* foundWordsCanvas = nullptr;
    engine::Transform* topPanel = nullptr;
    engine::Transform* belowWordsParent = nullptr;
    Clip playButtonSound;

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

    static float AspectValue(int width, int height);  // width/height to two places, halves to even

    void MusicOnOff();  // mutes or unmutes the music channel and keeps the choice for later runs
    void SoundOnOff();  // the same for the sound channel
    void InitializeAudioSource();

    void PlayButton();
    void RateLink();  // the store page of the game, or the notice where nothing can open it
    void LevelSelectionBack();
    void LevelSelectionHome();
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
