#pragma once
// Where sound goes: the backend's mixer (SDL2_mixer) or the headless recorder.
// One-shots overlap freely; voices are the audio sources' own playing clips.
#include <cstdint>

namespace engine {

struct AudioClip;

using VoiceId = std::uint32_t;  // 0 is no voice

class AudioOutput {
public:
    enum class Channel { Sound, Music };  // each has its own volume

    virtual ~AudioOutput() = default;
    virtual void PlayOneShot(const AudioClip& clip, float volume, Channel channel) = 0;
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, Channel channel) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetChannelVolume(Channel channel, float volume) = 0;  // 0..1
    virtual float ChannelVolume(Channel channel) const = 0;
};

}  // namespace engine
