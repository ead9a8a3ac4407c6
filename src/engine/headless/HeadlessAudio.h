#pragma once
// The headless sound output: records what played, with its volume, and keeps each voice
// playing for its clip's length of virtual real time (looping voices until stopped). The record
// keeps the latest kPlayedKept sounds, so a long run that never takes it stays small.
#include <cstddef>
#include <deque>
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

    static constexpr std::size_t kPlayedKept = 512;
    std::vector<Played> TakePlayed();  // what played since the last take (the latest kPlayedKept of it)
    float ChannelVolume(Channel channel) const override;

private:
    struct Voice {
        VoiceId id;
        double endsAt;  // real seconds; infinite when looping
        float volume;
    };
    void Record(Played sound);

    std::deque<Played> played;
    std::vector<Voice> voices;
    VoiceId nextVoice = 1;
    float channelVolumes[2] = {1, 1};
};

}  // namespace engine
