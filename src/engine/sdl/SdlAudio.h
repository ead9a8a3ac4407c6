#pragma once
// The sound output through SDL2_mixer: 44100 Hz, 16-bit stereo, 32 mixing channels. The first
// channels are kept for voices (an audio source's own clip, music that loops); one-shots take
// any other free channel, so they overlap. The device opens with the first sound played, and
// the mixer library is loaded then (or ahead, by LoadAhead): a run that plays nothing neither
// waits for them as it starts nor for the device to drain as it ends. If the library or the
// device is missing, one line is logged and everything plays silently (voices still last their
// clip's length).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL_stdinc.h>

#include "engine/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioOutput {
public:
    static constexpr int kChannels = 32;
    static constexpr int kVoiceChannels = 8;

    SdlAudio() = default;  // opens nothing until the first sound plays
    ~SdlAudio() override;  // closes the device (waiting for BeginClose's close) and the subsystem
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return open; }  // the device is open: a sound has played and BeginClose has not come
    int BusyChannels() const;  // mixing channels sounding now
    void BeginClose();         // the device closes on a thread of its own; from now on everything plays silently
    void LoadAhead();          // the mixer library loads on a thread of its own, so the first sound need not wait for it

    void PlayOneShot(const AudioClip& clip, float volume, Channel channel) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop, Channel channel) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetChannelVolume(Channel channel, float volume) override;
    float ChannelVolume(Channel channel) const override { return channelVolumes[static_cast<int>(channel)]; }

private:
    struct Converted {  // a clip in the device's format, with the chunk that plays it
        std::string name;
        std::size_t sampleCount;
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk;
    };
    struct Mixing {  // what a mixing channel last started
        Channel channel = Channel::Sound;
        float volume = 0;
        VoiceId voice = 0;
        std::uint64_t endsAtMs = 0;  // silent output: when the voice ends (looping: never)
    };

    struct Mixer;  // SDL2_mixer's functions
    static const Mixer* LoadedMixer();

    bool Ready();  // opens the device with the first sound; true while it is open
    void Open();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeVoiceChannel() const;
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int mixingChannel);

    const Mixer* mixer = nullptr;
    bool tried = false;    // the device was asked for (or closed): it is not opened again
    bool started = false;  // SDL's audio subsystem
    bool open = false;     // the mixer and its device
    std::thread loading;   // loads the mixer library after LoadAhead
    std::thread closing;   // closes the mixer and its device after BeginClose
    int deviceFormat = 0;
    int deviceChannels = 0;
    int deviceRate = 0;
    std::map<const AudioClip*, std::unique_ptr<Converted>> chunks;
    Mixing mixing[kChannels];
    float channelVolumes[2] = {1, 1};
    VoiceId nextVoice = 1;
};

}  // namespace engine
