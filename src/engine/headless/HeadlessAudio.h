#pragma once
// The headless sound output: records what played, with its volume, and keeps each voice
// playing for its clip's length of virtual real time (looping voices until stopped).
#include <string>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {

class HeadlessAudio : public AudioOutput {
public:
    struct Played {
        std::string clip;
        float volume;
        Channel channel;
        bool oneShot;
    };

    void PlayOneShot(const AudioClip& clip, float volume, Channel channel) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop, Channel channel) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetChannelVolume(Channel channel, float volume) override;

    std::vector<Played> TakePlayed();  // what played since the last take
    float ChannelVolume(Channel channel) const override;

private:
    struct Voice {
        VoiceId id;
        double endsAt;  // real seconds; infinite when looping
        float volume;
    };
    std::vector<Played> played;
    std::vector<Voice> voices;
    VoiceId nextVoice = 1;
    float channelVolumes[2] = {1, 1};
};

}  // namespace engine
