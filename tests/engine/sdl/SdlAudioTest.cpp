// The SDL2_mixer output, through SDL's dummy driver (what plays, and for how long) and its disk
// driver (the mixed samples themselves, written to a file).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/sdl/SdlTestSupport.h"
#include "engine/sdl/SdlAudio.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A clip holding one constant sample value: the mixed output then reads as plain sums.
AudioClip Level(std::string name, std::int16_t value, float seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.samples.assign(static_cast<std::size_t>(seconds * clip.sampleRate), value);
    return clip;
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

TEST(SdlAudioTest, OverlappingOneShotsSoundOnChannelsOfTheirOwn) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudio audio;
    const AudioClip a = Level("a", 1000, 0.5f), b = Level("b", 2000, 0.5f);
    audio.PlayOneShot(a, 1, AudioOutput::Channel::Sound);
    ASSERT_TRUE(audio.IsOpen());
    audio.PlayOneShot(a, 1, AudioOutput::Channel::Sound);
    audio.PlayOneShot(b, 1, AudioOutput::Channel::Sound);
    EXPECT_EQ(audio.BusyChannels(), 3);
}

TEST(SdlAudioTest, ALoopingVoicePlaysPastItsLengthAndAPlainOneEnds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudio audio;
    const AudioClip music = Level("music", 500, 0.1f), blip = Level("blip", 500, 0.1f);
    const VoiceId looping = audio.Play(music, 1, true, AudioOutput::Channel::Music);
    ASSERT_TRUE(audio.IsOpen());
    const VoiceId once = audio.Play(blip, 1, false, AudioOutput::Channel::Sound);
    EXPECT_TRUE(audio.IsPlaying(looping));
    EXPECT_TRUE(audio.IsPlaying(once));
    Wait(0.4);
    EXPECT_TRUE(audio.IsPlaying(looping));
    EXPECT_FALSE(audio.IsPlaying(once));
    audio.Stop(looping);
    EXPECT_FALSE(audio.IsPlaying(looping));
}

// Sounds asked for while the prefetch worker has them queued or under way: each plays at once,
// the one-shot and the loop alike (decoded by the caller, or waited for).
TEST(SdlAudioTest, SoundsStillBeingDecodedAheadPlayAsTheyAreAskedFor) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioClip::SetFolder(fs::path(LEXO_GENERATED_DIR) / "sounds");  // nothing decoded yet
    AudioClip::PrefetchAll();
    const auto click = AudioClip::Load("click");
    const auto music = AudioClip::Load("music_menu");
    ASSERT_TRUE(click && music);
    SdlAudio audio;
    audio.PlayOneShot(*click, 1, AudioOutput::Channel::Sound);
    const VoiceId loop = audio.Play(*music, 1, true, AudioOutput::Channel::Music);
    EXPECT_TRUE(click->IsDecoded() && music->IsDecoded());
    EXPECT_EQ(audio.BusyChannels(), 2);
    EXPECT_TRUE(audio.IsPlaying(loop));
}

// The device opens with the first sound, not before: a run that plays nothing never opens it
// (nor waits for it to drain at the end). Volumes set before it opens hold for what plays then.
TEST(SdlAudioTest, TheDeviceOpensWithTheFirstSoundAtTheVolumesSetBefore) {
    const fs::path file = ScratchPath("first_sound.raw");
    fs::remove(file);
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        SdlAudio audio;
        audio.SetChannelVolume(AudioOutput::Channel::Music, 0.5f);
        audio.SetChannelVolume(AudioOutput::Channel::Sound, 0);
        EXPECT_FALSE(audio.IsOpen());
        EXPECT_EQ(audio.BusyChannels(), 0);
        EXPECT_FALSE(fs::exists(file)) << "no device before the first sound";
        const AudioClip music = Level("music", 2000, 0.3f), click = Level("click", 1000, 0.3f);
        audio.Play(music, 1, true, AudioOutput::Channel::Music);
        EXPECT_TRUE(audio.IsOpen());
        audio.PlayOneShot(click, 1, AudioOutput::Channel::Sound);  // muted: adds nothing
        EXPECT_EQ(audio.BusyChannels(), 2);
        Wait(0.4);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    in.close();
    fs::remove(file);
    ASSERT_FALSE(samples.empty());
    // The music at half volume, from the first buffer on; the muted click adds nothing to it.
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    EXPECT_LT(first, 2u * 2048) << "the music starts within the first buffers";
    for (std::size_t i = first; i < std::min(samples.size(), first + 2u * 13230 - 2u * 1024); ++i)
        ASSERT_EQ(samples[i], 1000) << "at sample " << i;
}

TEST(SdlAudioTest, WithoutADeviceTheFirstSoundLogsOnceAndAllPlaySilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudio audio;
    const AudioClip clip = Level("clip", 500, 0.1f);
    Debug::BeginCapture();
    audio.PlayOneShot(clip, 1, AudioOutput::Channel::Sound);
    const VoiceId voice = audio.Play(clip, 1, false, AudioOutput::Channel::Sound);
    audio.PlayOneShot(clip, 1, AudioOutput::Channel::Sound);
    EXPECT_EQ(Debug::TakeCaptured().size(), 1u);
    Debug::EndCapture();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(audio.IsPlaying(voice)) << "a silent voice still lasts its clip's length";
    Wait(0.2);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

// The device closes on a thread of its own at shutdown; what the game still asks for then plays
// silently, and a second audio output opens the device again once the first is gone.
TEST(SdlAudioTest, AfterBeginCloseEverythingPlaysSilentlyAndTheDeviceOpensAgain) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const AudioClip clip = Level("clip", 500, 0.1f);
    {
        SdlAudio audio;
        const VoiceId music = audio.Play(clip, 1, true, AudioOutput::Channel::Music);
        audio.PlayOneShot(clip, 1, AudioOutput::Channel::Sound);
        ASSERT_TRUE(audio.IsOpen());
        audio.BeginClose();
        EXPECT_FALSE(audio.IsOpen());
        EXPECT_EQ(audio.BusyChannels(), 0);
        audio.Stop(music);
        audio.PlayOneShot(clip, 1, AudioOutput::Channel::Sound);
        const VoiceId late = audio.Play(clip, 1, false, AudioOutput::Channel::Sound);
        EXPECT_TRUE(audio.IsPlaying(late)) << "a silent voice still lasts its clip's length";
        audio.BeginClose();  // a second call changes nothing
        EXPECT_FALSE(audio.IsOpen()) << "a sound after the close does not open the device again";
    }
    SdlAudio again;
    again.PlayOneShot(clip, 1, AudioOutput::Channel::Sound);
    EXPECT_TRUE(again.IsOpen());
}

// --- the mixed samples, through the disk driver ------------------------------------------------

struct MixCase {
    const char* name;
    float volumeA, volumeB;  // one-shot volume factors
    float channelVolume;     // of the sound channel
    int expectedSum;         // of the two levels 1000 and 2000 while both sound
};
void PrintTo(const MixCase& c, std::ostream* out) { *out << c.name; }

class SdlAudioMixTest : public ::testing::TestWithParam<MixCase> {};

// The longest run of stereo frames holding value in both channels.
std::size_t LongestRun(const std::vector<std::int16_t>& samples, int value) {
    std::size_t best = 0, run = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        run = (samples[i] == value && samples[i + 1] == value) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST_P(SdlAudioMixTest, TwoOneShotsAddUpWhileBothSound) {
    const fs::path file = ScratchPath("disk_audio.raw");
    fs::remove(file);
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        SdlAudio audio;
        audio.SetChannelVolume(AudioOutput::Channel::Sound, GetParam().channelVolume);
        const AudioClip a = Level("a", 1000, 0.3f), b = Level("b", 2000, 0.3f);
        audio.PlayOneShot(a, GetParam().volumeA, AudioOutput::Channel::Sound);
        ASSERT_TRUE(audio.IsOpen());
        audio.PlayOneShot(b, GetParam().volumeB, AudioOutput::Channel::Sound);
        Wait(0.6);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    in.close();
    fs::remove(file);
    ASSERT_GT(samples.size(), 2u * 44100 * 3 / 10) << "the disk driver wrote too little";
    // Each lasts 13230 frames; the two may start a mixing buffer or two (1024 frames each) apart.
    EXPECT_GE(LongestRun(samples, GetParam().expectedSum), 13230u - 2048u);
}

INSTANTIATE_TEST_SUITE_P(Disk, SdlAudioMixTest,
                         ::testing::Values(MixCase{"FullVolume", 1, 1, 1, 3000},
                                           MixCase{"VolumeFactors", 0.5f, 0.5f, 1, 1500},
                                           MixCase{"ChannelVolume", 1, 1, 0.5f, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
