#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/AudioClip.h"
#include "engine/Debug.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 512;  // 12 ms: a letter's note follows the finger closely
constexpr int kOneShotGroup = 1;
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    started = true;
    // The subsystem stays up until the end even without a device: stopping it can take tens of
    // milliseconds, which start-up should not pay.
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Debug::Log(std::string("Audio: the mixer cannot open (") + Mix_GetError() + "); playing silently");
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&deviceRate, &format, &deviceChannels);
    deviceFormat = format;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kVoiceChannels);
    Mix_GroupChannels(kVoiceChannels, kChannels - 1, kOneShotGroup);
    open = true;
}

SdlAudio::~SdlAudio() {
    BeginClose();
    if (closing.joinable()) closing.join();
    for (auto& [clip, converted] : chunks) Mix_FreeChunk(converted->chunk);
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL lets a device go only after its thread has played out two more buffers (about 23 ms, even
// of silence), so the close runs beside whatever the program does next; the destructor waits.
void SdlAudio::BeginClose() {
    if (!open) return;
    open = false;
    Mix_HaltChannel(-1);
    try {
        closing = std::thread([] {
            Mix_CloseAudio();
            SDL_TLSCleanup();  // what SDL keeps for this thread (an error text) ends with it
        });
    } catch (const std::system_error&) {  // no thread to spare: the close waits here
        Mix_CloseAudio();
    }
}

int SdlAudio::BusyChannels() const { return open ? Mix_Playing(-1) : 0; }

// The cache is keyed by the clip's address; the name and length guard against a new clip
// that happens to take the address of a freed one.
Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
    auto& slot = chunks[&clip];
    if (slot && slot->name == clip.name && slot->sampleCount == clip.samples.size()) return slot->chunk;
    if (slot) Mix_FreeChunk(slot->chunk);
    slot.reset();
    if (clip.samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                          static_cast<SDL_AudioFormat>(deviceFormat), static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        Debug::Log("Audio: clip " + clip.name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    converted->name = clip.name;
    converted->sampleCount = clip.samples.size();
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    converted->pcm.resize(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1));
    std::memcpy(converted->pcm.data(), clip.samples.data(), static_cast<std::size_t>(bytes));
    cvt.buf = converted->pcm.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::Log("Audio: clip " + clip.name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    converted->pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
    converted->chunk = Mix_QuickLoad_RAW(converted->pcm.data(), static_cast<Uint32>(converted->pcm.size()));
    if (!converted->chunk) return nullptr;
    slot = std::move(converted);
    return slot->chunk;
}

void SdlAudio::ApplyVolume(int ch) {
    const Mixing& m = mixing[ch];
    const float level = std::clamp(m.volume, 0.0f, 1.0f) * channelVolumes[static_cast<int>(m.channel)];
    if (open) Mix_Volume(ch, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume, Channel channel) {
    if (!open) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = Mix_GroupAvailable(kOneShotGroup);
    if (ch < 0) ch = Mix_GroupOldest(kOneShotGroup);  // all busy: the oldest one-shot gives way
    if (ch < 0) return;
    mixing[ch] = {.channel = channel, .volume = volume};
    ApplyVolume(ch);  // before it starts, so no sample plays at the previous volume
    Mix_PlayChannel(ch, chunk, 0);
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
    Mix_Chunk* chunk = open ? ChunkFor(clip) : nullptr;
    if (open && !chunk) return 0;
    const int ch = FreeVoiceChannel();
    const std::uint64_t length = static_cast<std::uint64_t>(std::ceil(clip.Length() * 1000));
    mixing[ch] = {.channel = channel, .volume = volume, .voice = nextVoice++,
                  .endsAtMs = loop ? std::numeric_limits<std::uint64_t>::max() : SDL_GetTicks64() + length};
    ApplyVolume(ch);
    if (open) Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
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
    if (open) Mix_HaltChannel(ch);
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
    return open ? Mix_Playing(ch) != 0 : SDL_GetTicks64() < mixing[ch].endsAtMs;
}

void SdlAudio::SetChannelVolume(Channel channel, float volume) {
    channelVolumes[static_cast<int>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 0; ch < kChannels; ++ch)
        if (mixing[ch].channel == channel) ApplyVolume(ch);
}

}  // namespace engine
