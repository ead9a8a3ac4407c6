#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/SharedLibrary.h"

namespace engine {

struct SdlAudio::Mixer {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_ReserveChannels) reserveChannels;
    decltype(&Mix_GroupChannels) groupChannels;
    decltype(&Mix_GroupAvailable) groupAvailable;
    decltype(&Mix_GroupOldest) groupOldest;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_CloseAudio) closeAudio;
};

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 512;  // 12 ms: a letter's note follows the finger closely
constexpr int kOneShotGroup = 1;
}  // namespace

// SDL2_mixer's functions, loaded once; null, with one log line, when the library is missing.
const SdlAudio::Mixer* SdlAudio::LoadedMixer() {
    return SharedLibrary::Bound<Mixer>("libSDL2_mixer-2.0.so.0", [](SharedLibrary& library, Mixer& m) {
        if (library.Find(m.openAudio, "Mix_OpenAudio") && library.Find(m.querySpec, "Mix_QuerySpec") &&
            library.Find(m.allocateChannels, "Mix_AllocateChannels") &&
            library.Find(m.reserveChannels, "Mix_ReserveChannels") && library.Find(m.groupChannels, "Mix_GroupChannels") &&
            library.Find(m.groupAvailable, "Mix_GroupAvailable") && library.Find(m.groupOldest, "Mix_GroupOldest") &&
            library.Find(m.quickLoadRaw, "Mix_QuickLoad_RAW") && library.Find(m.freeChunk, "Mix_FreeChunk") &&
            library.Find(m.playChannel, "Mix_PlayChannelTimed") && library.Find(m.haltChannel, "Mix_HaltChannel") &&
            library.Find(m.playing, "Mix_Playing") && library.Find(m.volume, "Mix_Volume") &&
            library.Find(m.closeAudio, "Mix_CloseAudio"))
            return true;
        Debug::Log("Audio: no sound mixer (" + library.Error() + "); playing silently");
        return false;
    });
}

SdlAudio::~SdlAudio() {
    if (loading.joinable()) loading.join();
    BeginClose();
    if (closing.joinable()) closing.join();
    for (auto& [clip, converted] : chunks) mixer->freeChunk(converted->chunk);
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The library and its decoders take 8-15 ms to load: a frame the first sound would otherwise drop.
void SdlAudio::LoadAhead() {
    if (tried || loading.joinable()) return;
    try {
        loading = std::thread([] { LoadedMixer(); });
    } catch (const std::system_error&) {  // no thread to spare: the first sound loads it
    }
}

bool SdlAudio::Ready() {
    if (!tried) Open();
    return open;
}

// Asked for once, by the first sound: the mixer library, SDL's audio subsystem, the device.
void SdlAudio::Open() {
    tried = true;
    const auto begin = std::chrono::steady_clock::now();
    mixer = LoadedMixer();
    if (!mixer) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    started = true;
    // The subsystem stays up until the end even without a device: stopping it can take tens of
    // milliseconds, which the first sound should not pay.
    if (mixer->openAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Debug::Log(std::string("Audio: the mixer cannot open (") + SDL_GetError() + "); playing silently");
        return;
    }
    Uint16 format = 0;
    mixer->querySpec(&deviceRate, &format, &deviceChannels);
    deviceFormat = format;
    mixer->allocateChannels(kChannels);
    mixer->reserveChannels(kVoiceChannels);
    mixer->groupChannels(kVoiceChannels, kChannels - 1, kOneShotGroup);
    open = true;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    Debug::Log("Audio: " + std::to_string(deviceRate) + " Hz, " + std::to_string(deviceChannels) + " channels, " +
               (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " driver, opened in " +
               std::to_string(static_cast<int>(std::lround(took.count()))) + " ms");
}

// SDL lets a device go only after its thread has played out two more buffers (about 23 ms, even
// of silence), so the close runs beside whatever the program does next; the destructor waits.
void SdlAudio::BeginClose() {
    tried = true;
    if (!open) return;
    open = false;
    mixer->haltChannel(-1);
    try {
        closing = std::thread([close = mixer->closeAudio] {
            close();
            SDL_TLSCleanup();  // what SDL keeps for this thread (an error text) ends with it
        });
    } catch (const std::system_error&) {  // no thread to spare: the close waits here
        mixer->closeAudio();
    }
}

int SdlAudio::BusyChannels() const { return open ? mixer->playing(-1) : 0; }

// The cache is keyed by the clip's address; the name and length guard against a new clip
// that happens to take the address of a freed one. A clip still encoded is decoded here, with its
// first play.
Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
    const AudioClip& pcm = clip.Decoded();
    auto& slot = chunks[&clip];
    if (slot && slot->name == clip.name && slot->sampleCount == pcm.samples.size()) return slot->chunk;
    if (slot) mixer->freeChunk(slot->chunk);
    slot.reset();
    if (pcm.samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate,
                          static_cast<SDL_AudioFormat>(deviceFormat), static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        Debug::Log("Audio: clip " + clip.name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    converted->name = clip.name;
    converted->sampleCount = pcm.samples.size();
    const int bytes = static_cast<int>(pcm.samples.size() * sizeof(std::int16_t));
    converted->pcm.resize(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1));
    std::memcpy(converted->pcm.data(), pcm.samples.data(), static_cast<std::size_t>(bytes));
    cvt.buf = converted->pcm.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::Log("Audio: clip " + clip.name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    converted->pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
    converted->chunk = mixer->quickLoadRaw(converted->pcm.data(), static_cast<Uint32>(converted->pcm.size()));
    if (!converted->chunk) return nullptr;
    slot = std::move(converted);
    return slot->chunk;
}

void SdlAudio::ApplyVolume(int ch) {
    const Mixing& m = mixing[ch];
    const float level = std::clamp(m.volume, 0.0f, 1.0f) * channelVolumes[static_cast<int>(m.channel)];
    if (open) mixer->volume(ch, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume, Channel channel) {
    if (!Ready()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = mixer->groupAvailable(kOneShotGroup);
    if (ch < 0) ch = mixer->groupOldest(kOneShotGroup);  // all busy: the oldest one-shot gives way
    if (ch < 0) return;
    mixing[ch] = {.channel = channel, .volume = volume};
    ApplyVolume(ch);  // before it starts, so no sample plays at the previous volume
    mixer->playChannel(ch, chunk, 0, -1);
}

int SdlAudio::FreeVoiceChannel() const {
    int oldest = 0;
    for (int ch = 0; ch < kVoiceChannels; ++ch) {
        if (!IsPlaying(mixing[ch].voice)) return ch;
        if (mixing[ch].voice < mixing[oldest].voice) oldest = ch;
    }
    return oldest;  // all busy: the oldest voice gives way
}

VoiceId SdlAudio::Play(const AudioClip& clip, float volume, bool loop, Channel channel) {
    const bool audible = Ready();
    Mix_Chunk* chunk = audible ? ChunkFor(clip) : nullptr;
    if (audible && !chunk) return 0;
    const int ch = FreeVoiceChannel();
    // A looping voice never ends; only one that does reads the clip's length (which decodes it).
    std::uint64_t endsAtMs = std::numeric_limits<std::uint64_t>::max();
    if (!loop) endsAtMs = SDL_GetTicks64() + static_cast<std::uint64_t>(std::ceil(clip.Length() * 1000));
    mixing[ch] = {.channel = channel, .volume = volume, .voice = nextVoice++, .endsAtMs = endsAtMs};
    ApplyVolume(ch);
    if (audible) mixer->playChannel(ch, chunk, loop ? -1 : 0, -1);
    return mixing[ch].voice;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int ch = 0; ch < kVoiceChannels; ++ch)
        if (mixing[ch].voice == voice) return ch;
    return -1;
}

void SdlAudio::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (open) mixer->haltChannel(ch);
    mixing[ch].voice = 0;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    mixing[ch].volume = volume;
    ApplyVolume(ch);
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    if (ch < 0) return false;
    return open ? mixer->playing(ch) != 0 : SDL_GetTicks64() < mixing[ch].endsAtMs;
}

void SdlAudio::SetChannelVolume(Channel channel, float volume) {
    channelVolumes[static_cast<int>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 0; ch < kChannels; ++ch)
        if (mixing[ch].channel == channel) ApplyVolume(ch);
}

}  // namespace engine
