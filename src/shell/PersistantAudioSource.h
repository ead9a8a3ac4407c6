#pragma once
// The audio object "AudioSources": one copy survives every scene change, carrying the sound
// channel (first audio source) and the music channel (second), picks the music per scene, and
// mutes the channels the player muted in an earlier run.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace shell {

class PersistantAudioSource : public engine::Behaviour {
public:
    static PersistantAudioSource* instance();
    static inline bool musicChanged = false;  // the play music runs since the main menu was loaded
    // The music clips by name, loaded when first played: a start that plays no music yet (the
    // splash) does not wait for the loops to be decoded.
    std::string menuMusic, gamePlayMusic;
    std::vector<engine::AudioSource*> soundAudioSources;

    void Awake() override;
    void Update() override;  // starts a track whose decode was still under way when it was asked for
    void OnDestroy() override;

private:
    void RestoreMutedChannels();
    void OnSceneLoaded(int position);
    void StartMusic(const std::string& track);
    engine::ListenerId sceneListener = 0;
    std::string waitingTrack;  // asked for while being decoded ahead; empty when none
};

}  // namespace shell
