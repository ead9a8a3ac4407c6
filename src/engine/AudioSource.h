#pragma once
// Plays clips on its object: one clip of its own (play, stop, loop, volume) and overlapping
// one-shots with a volume factor.
#include <memory>

#include "engine/AudioOutput.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    AudioOutput::Channel channel = AudioOutput::Channel::Sound;

    void Play();                                              // restarts its clip
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& shot, float volumeScale = 1);
    bool IsPlaying() const;
    float Volume() const { return volume; }
    void SetVolume(float v);                                  // 0..1, also for a clip already playing

private:
    float volume = 1;
    VoiceId voice = 0;
};

}  // namespace engine
