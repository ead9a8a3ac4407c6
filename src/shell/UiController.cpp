/*
 * Runs the screen-level work of a scene: layout for the display's shape, the back key, the music
 * and sound switches and the button handlers, with flags such as gamePlay and isMainMenu choosing
 * what applies. Awake sets the state shared between scenes, records the authored layout, fits it
 * and then finds the audio sources, whose volumes Start reads. Each size change runs the fit again
 * from the recorded layout. Button presses arrive by bound name, and a mute toggle changes
 * picture, volume and stored preference together.
 */
#include "shell/UiController.h"

#include <cmath>

#include "economy/TimerScript.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "play/GameController.h"
#include "services/AdsManager.h"
#include "services/Utility.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/GameSettings.h"
#include "shared/PrefsKeys.h"
#include "shell/PersistantAudioSource.h"

namespace shell {

using play::GameController;
using shared::AnalyticsCustomFunc;
using shared::AppController;
using shared::GameSettings;

UiController::UiController() {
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
    // 1080 by 1920 gives 56.25, which rounds to 56 and returns 0.56; 800 by 1280 gives 62.5, which
    // goes to the even 62. Dividing the whole number by 100 last yields the same float as a
    // literal such as 0.56f, which the exact comparisons in FitToScreen need.
    return static_cast<float>(std::nearbyint(ratio * 100.0f)) / 100.0f;  // the default mode rounds halves to even
}

void UiController::Awake() {
    SceneComesUp();
    // Must run before the first fit, because FitToScreen begins by restoring these values and
    // would otherwise overwrite the scene's layout with unrecorded ones.
    TakeAuthoredLayout();
    FitToScreen();
    engine::Screen::SizeChanged().AddListener(gameObject, [this](glm::ivec2) { FitToScreen(); });
    if (!isSplash) {
        if (engine::GameObject* fade = engine::GameObject::Find("FadePanel"))
            fadePanelAnimator = fade->GetComponent<engine::Animator>();
        InitializeAudioSource();
    }
    engine::Application::SetTargetFrameRate(60);
}

// The audio object wakes after the scene's camera; by the first frame it has its stored volumes.
void UiController::Start() {
    // A volume of zero counts as muted, so isMusic and isSound are true while their channel is
    // silent. A missing source leaves its flag as it was.
    if (engine::AudioSource* music = musicAudioSource.Get()) isMusic = music->Volume() == 0;
    if (engine::AudioSource* sound = soundAudioSource.Get()) isSound = sound->Volume() == 0;
    ShowSwitch(isMusic, musicBttn, isMusicSprite, isNotMusicSprite);
    ShowSwitch(isSound, soundBttn, isSoundSprite, isNotSoundSprite);
}

// The play scene's back key belongs to its controller (its dialogues, then the pause dialogue);
// the splash has none.
void UiController::Update() {
    // The test runs left to right: CloseDialogueOnTop is called only on a back key press outside
    // the play scene, and when it returns true the press goes no further, so the menu does not
    // quit.
    if (!engine::Input::GetBackKeyDown() || gamePlay || CloseDialogueOnTop()) return;
    if (isMainMenu) {
        engine::Application::Quit();
        economy::TimerScript::SetTime();
    } else if (isLevelSelection) LoadLevel("MenuScene");
}

// isGameplay and the sleep timeout are not tied to a scene, so each kind of scene sets both;
// without that, the play scene's never-sleep setting would carry over into the menus.
void UiController::SceneComesUp() {
    GameSettings::Apply();  // the stored motion choice holds from the first scene of a run
    if (isMainMenu) {
        GameController::isGameplay = false;
        if (auto* ads = services::AdsManager::Instance()) ads->ShowSingleBanner(platform::BannerPos::Top);
        engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
        GameController::currentExtraWordsMade = 0;
    }
    if (isLevelSelection) {
        GameController::isGameplay = false;
        engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
    }
    if (gamePlay) {
        GameController::isGameplay = true;
        engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    }
}

void UiController::TakeAuthoredLayout() {
    if (canvas) authored.canvasMatch = canvas->matchWidthOrHeight;
    if (gamePlayCanvas) authored.gamePlayMatch = gamePlayCanvas->matchWidthOrHeight;
    if (foundWordsCanvas) authored.foundWordsMatch = foundWordsCanvas->matchWidthOrHeight;
    if (topPanel)
        if (auto* rect = topPanel->gameObject->GetComponent<engine::RectTransform>())
            authored.topPanelAnchored = rect->AnchoredPosition();
    if (belowWordsParent) authored.belowWordsPosition = belowWordsParent->Position();
    if (auto* camera = gameObject->GetComponent<engine::Camera>()) authored.orthographicSize = camera->orthographicSize;
    authored.cameraPosition = transform().Position();
}

void UiController::RestoreAuthoredLayout() {
    if (canvas) canvas->matchWidthOrHeight = authored.canvasMatch;
    if (gamePlayCanvas) gamePlayCanvas->matchWidthOrHeight = authored.gamePlayMatch;
    if (foundWordsCanvas) foundWordsCanvas->matchWidthOrHeight = authored.foundWordsMatch;
    // Of the fits, only ArrangeTallPlayScreen moves the items below, so other scenes skip them;
    // the scaler matches above are changed by the menu fits as well.
    if (!gamePlay) return;
    if (topPanel)
        if (auto* rect = topPanel->gameObject->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(authored.topPanelAnchored);
    if (belowWordsParent) belowWordsParent->SetPosition(authored.belowWordsPosition);
    if (auto* camera = gameObject->GetComponent<engine::Camera>()) camera->orthographicSize = authored.orthographicSize;
    transform().SetPosition(authored.cameraPosition);
}

// Each fit starts from the layout the scene content made, so the screen may change size at any
// time, between tall and ordinary shapes too, and the result equals a fresh start at that size.
void UiController::FitToScreen() {
    RestoreAuthoredLayout();
    const float r = AspectValue(engine::Screen::Width(), engine::Screen::Height());
    // Both ends count as tall: 1080 by 2160 gives 0.5 and is tall, while 1080 by 1920 gives 0.56
    // and is not.
    const bool tall = r >= 0.35f && r <= 0.5f;
    if (isMainMenu && canvas) {
        // These ratios all lie above the tall range, so at most one of the two assignments
        // applies; a ratio in neither group, such as 0.62, keeps the authored match.
        if (r == 0.56f || r == 0.67f || r == 0.75f || r == 0.6f) canvas->matchWidthOrHeight = 1;
        if (tall) canvas->matchWidthOrHeight = 0;
    }
    if (isLevelSelection && canvas && tall) canvas->matchWidthOrHeight = 0;
    if (gamePlay && tall) ArrangeTallPlayScreen();
}

namespace {
const engine::CanvasScaler* ScalerAbove(engine::Transform* element) {
    // The search starts at the element itself and the nearest scaler wins. A null element simply
    // yields null, so the caller passes topPanel untested.
    for (engine::Transform* t = element; t; t = t->Parent())
        if (auto* scaler = t->gameObject->GetComponent<engine::CanvasScaler>()) return scaler;
    return nullptr;
}
}  // namespace

// The camera size and the scaler matches are set before the top panel's shift is worked out, since
// PixelsPerUnit and ScaleFactor depend on them; the other order would measure with the authored
// values.
void UiController::ArrangeTallPlayScreen() {
    engine::Camera* camera = gameObject->GetComponent<engine::Camera>();
    if (belowWordsParent) belowWordsParent->SetPosition({0, -4.49f, 5});
    if (camera) camera->orthographicSize = 8.14f;
    for (engine::CanvasScaler* scaler : {canvas, gamePlayCanvas, foundWordsCanvas})
        if (scaler) scaler->matchWidthOrHeight = 0;
    const glm::vec3 p = transform().Position();
    transform().SetPosition({p.x, -0.25f, p.z});
    // The top panel is laid out in canvas units: half a world unit down, at this screen's scale.
    auto* rect = topPanel ? topPanel->gameObject->GetComponent<engine::RectTransform>() : nullptr;
    const engine::CanvasScaler* panelCanvas = ScalerAbove(topPanel);
    if (rect && panelCanvas && camera) {
        const float scale = panelCanvas->ScaleFactor(engine::Screen::Size());
        // At 100 pixels per world unit and a canvas scale of 2, half a unit is 50 pixels, or 25
        // canvas units.
        const float halfUnit = 0.5f * camera->PixelsPerUnit() / scale;
        // The shift is relative to the current place, so repeated fits would push the panel ever
        // lower if RestoreAuthoredLayout did not run first.
        rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0, halfUnit));
    }
}

// --- sound ----------------------------------------------------------------------------------

void UiController::InitializeAudioSource() {
    if (isSplash) return;
    // A scene loaded later holds a second copy until the end of its first frame: the survivor counts.
    PersistantAudioSource* kept = PersistantAudioSource::instance();
    audioSourceObj = kept ? kept->gameObject : engine::GameObject::Find("AudioSources");
    if (!audioSourceObj) return;
    std::vector<engine::AudioSource*> sources;
    audioSourceObj->GetComponentsInChildren(sources);
    // The order is fixed: sound first, music second, as in PersistantAudioSource. With fewer than
    // two sources neither reference is set, and the toggles then change only the picture, the flag
    // and the preference.
    if (sources.size() >= 2) {
        soundAudioSource = sources[0];
        musicAudioSource = sources[1];
    }
}

void UiController::ShowSwitch(bool muted, engine::Image* button, const std::string& onSprite,
                              const std::string& offSprite) {
    if (button) button->picture = muted ? offSprite : onSprite;
}

void UiController::Toggle(bool& muted, engine::Image* button, const std::string& onSprite,
                          const std::string& offSprite, engine::AudioSource* channel, std::string_view rememberKey) {
    // Until the flip below, muted holds the old state, so the picture is chosen from its opposite
    // and the volume from the value itself. Starting muted, this shows onSprite, sets the volume
    // to 1, clears the flag and stores 0.
    PlaySound(bttnClickSound);
    ShowSwitch(!muted, button, onSprite, offSprite);
    if (channel) channel->SetVolume(muted ? 1.0f : 0.0f);
    muted = !muted;
    // A stored 1 is what PersistantAudioSource looks for in a later run to silence the channel
    // again.
    engine::PlayerPrefs::SetInt(rememberKey, muted ? 1 : 0);
}

void UiController::MusicOnOff() {
    Toggle(isMusic, musicBttn, isMusicSprite, isNotMusicSprite, musicAudioSource.Get(), MyFunctions::PrefsKeys::MusicMuted);
}

void UiController::SoundOnOff() {
    Toggle(isSound, soundBttn, isSoundSprite, isNotSoundSprite, soundAudioSource.Get(), MyFunctions::PrefsKeys::SoundMuted);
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
    RateGame(noOpenerNotice);
}

// These handlers, like GameStartedSkip, only report the press; they change no scene themselves.
void UiController::LevelSelectionBack() { AnalyticsCustomFunc::ReportEvent("LevelSelection", "Back"); }
void UiController::LevelSelectionHome() { AnalyticsCustomFunc::ReportEvent("LevelSelection", "Home"); }

void UiController::GameStartedSkip() { AnalyticsCustomFunc::ReportEvent("PauseDialogue", "Home"); }

void UiController::ExitGame() {
    engine::Application::Quit();
    engine::Debug::Log("Exit Event Called...");
}

void UiController::AskVideoLater() { AppController::canMakeLine = true; }

void UiController::ShowInterstitial() {
    // Without an AdsManager the call does nothing.
    if (auto* ads = services::AdsManager::Instance()) ads->ShowPacedInterstitial();
}

}  // namespace shell
