#include "shell/PersistantAudioSource.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "shared/PrefsKeys.h"

namespace shell {

namespace {
engine::Ref<PersistantAudioSource> kept;
constexpr int kMenuScene = 1;
constexpr int kPlayScene = 2;
}  // namespace

PersistantAudioSource* PersistantAudioSource::instance() { return kept.Get(); }

void PersistantAudioSource::Awake() {
    if (!kept) {
        kept = this;
        engine::GameObject::DontDestroyOnLoad(gameObject);
        sceneListener = engine::Engine::Current().scenes.sceneLoaded.AddListener(
            gameObject, [this](int position) { OnSceneLoaded(position); });
    } else {
        engine::GameObject::Destroy(gameObject);  // a later copy from a scene loaded again
    }
    soundAudioSources.clear();
    gameObject->GetComponentsInChildren(soundAudioSources);
    if (kept.Get() == this) RestoreMutedChannels();
}

// The player's mute choices outlive the run; the volumes the scene gave the channels are the rest.
void PersistantAudioSource::RestoreMutedChannels() {
    if (soundAudioSources.size() < 2) return;
    if (engine::PlayerPrefs::GetInt(MyFunctions::PrefsKeys::SoundMuted) == 1) soundAudioSources[0]->SetVolume(0);
    if (engine::PlayerPrefs::GetInt(MyFunctions::PrefsKeys::MusicMuted) == 1) soundAudioSources[1]->SetVolume(0);
}

void PersistantAudioSource::OnDestroy() {
    if (kept.Get() == this) engine::Engine::Current().scenes.sceneLoaded.RemoveListener(sceneListener);
}

void PersistantAudioSource::OnSceneLoaded(int position) {
    if (position == kMenuScene) {
        musicChanged = false;
        StartMusic(menuMusic);
    } else if (position == kPlayScene && !musicChanged) {
        StartMusic(gamePlayMusic);
        musicChanged = true;
    }
}

void PersistantAudioSource::Update() {
    if (!waitingTrack.empty() && !engine::AudioClip::Decoding(waitingTrack)) StartMusic(std::string(waitingTrack));
}

// A loop still being decoded ahead starts a few frames later, when it is ready, rather than
// holding up the scene's first frame.
void PersistantAudioSource::StartMusic(const std::string& track) {
    if (soundAudioSources.size() < 2) return;
    engine::AudioSource* music = soundAudioSources[1];
    if (music->IsPlaying()) music->Stop();
    waitingTrack.clear();
    if (engine::AudioClip::Decoding(track)) {
        waitingTrack = track;
        return;
    }
    music->clip = engine::AudioClip::Load(track);
    music->Play();
}

}  // namespace shell
