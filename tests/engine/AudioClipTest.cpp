#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AudioClip.h"

using namespace engine;

namespace {

const std::filesystem::path kGenerated = LEXO_GENERATED_DIR;

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override { AudioClip::SetFolder(kGenerated / "sounds"); }
    void TearDown() override {
        AudioClip::SetFolder(kGenerated / "sounds");
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
    }
    // A folder of its own holding one file of the given bytes.
    std::filesystem::path FolderWith(const std::string& file, const std::string& bytes) {
        scratch = std::filesystem::temp_directory_path() /
                  ("lexo-clip-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scratch);
        std::ofstream(scratch / file, std::ios::binary) << bytes;
        return scratch;
    }
    std::filesystem::path scratch;
};

}  // namespace

// Every shipped sound is Ogg Vorbis: decoded it is its synthesised master again, sample for sample in length.
TEST_F(AudioClipTest, TheShippedSoundsDecodeFromOggToTheirSynthesisedLength) {
    for (const char* masters : {"effects-wav", "music-wav"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kGenerated / masters)) {
            const std::string name = entry.path().stem().string();
            const auto clip = AudioClip::Load(name);
            ASSERT_TRUE(clip) << name;
            const AudioClip* sound = &clip->Decoded();
            const auto source = AudioClip::LoadWav(entry.path(), name);
            ASSERT_TRUE(source) << name;
            EXPECT_EQ(sound->channels, source->channels) << name;
            EXPECT_EQ(sound->sampleRate, source->sampleRate) << name;
            EXPECT_EQ(sound->samples.size(), source->samples.size()) << name;
            int peak = 0;
            for (std::int16_t s : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
            EXPECT_GT(peak, 1000) << name << " decodes to near silence";
            EXPECT_FALSE(std::filesystem::exists(kGenerated / "sounds" / (name + ".wav"))) << "only the Ogg file ships";
        }
    }
}

TEST_F(AudioClipTest, AWavFileIsReadWholeAndASoundLoadsOnce) {
    const auto file = kGenerated / "effects-wav" / "click.wav";
    const auto click = AudioClip::LoadWav(file, "click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->samples.size(), (std::filesystem::file_size(file) - 44) / 2);  // soundgen writes the plain 44-byte header
    EXPECT_EQ(AudioClip::Load("click"), AudioClip::Load("click")) << "loaded once, then cached";
}

TEST_F(AudioClipTest, AMissingOrDamagedFileIsNoClip) {
    struct Case {
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"tone.ogg", "OggS but not really a stream"},
        {"tone.ogg", ""},
        {"tone.wav", "RIFF\x04\x00\x00\x00WAVE"},
        {"other.wav", "unrelated"},  // no tone file at all
    };
    for (const Case& c : cases) {
        AudioClip::SetFolder(FolderWith(c.file, c.bytes));
        EXPECT_FALSE(AudioClip::Load("tone")) << c.file << " holding " << c.bytes.size() << " bytes";
        std::filesystem::remove_all(scratch);
    }
}

// A load reads only the header; the samples are decoded with the first need of them, once.
TEST_F(AudioClipTest, AnOggSoundIsDecodedOnlyWhenItsSamplesAreFirstNeeded) {
    const std::size_t before = AudioClip::DecodeCount();
    const auto click = AudioClip::Load("click");
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->IsDecoded());
    EXPECT_EQ(AudioClip::DecodeCount(), before) << "loading decodes nothing";
    EXPECT_FALSE(click->Decoded().samples.empty());
    EXPECT_TRUE(click->IsDecoded());
    EXPECT_EQ(&click->Decoded(), &click->Decoded());
    EXPECT_EQ(AudioClip::DecodeCount(), before + 1) << "decoded once";
}

// A header that passes but a stream that does not decode: the first play finds no samples (and
// logs it), nothing throws, and the clip is not decoded again.
TEST_F(AudioClipTest, AStreamThatFailsToDecodeAfterItsHeaderHasNoSamples) {
    const std::string header = std::string("OggS\0\x02", 6) + std::string(20, '\0') + '\x01' +
                               std::string(1, 30) + "\x01vorbis" + std::string(23, '\0');
    AudioClip::SetFolder(FolderWith("tone.ogg", header));
    const auto tone = AudioClip::Load("tone");
    ASSERT_TRUE(tone) << "the header is a Vorbis one";
    const std::size_t before = AudioClip::DecodeCount();
    EXPECT_TRUE(tone->Decoded().samples.empty());
    EXPECT_TRUE(tone->Decoded().samples.empty());
    EXPECT_EQ(AudioClip::DecodeCount(), before + 1);
}

// The threads of this process with the given name.
static int ThreadsNamed(const std::string& name) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        count += comm == name;
    }
    return count;
}

// Every sound decoded ahead on one worker thread, not one per file, and each file decoded once
// whether the worker or a first play came to it first.
TEST_F(AudioClipTest, PrefetchAllDecodesOnOneWorkerEachSoundOnce) {
    const std::size_t before = AudioClip::DecodeCount();
    AudioClip::PrefetchAll();
    EXPECT_EQ(ThreadsNamed(AudioClip::kPrefetchThread), 1);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kGenerated / "sounds")) {
        EXPECT_FALSE(AudioClip::Load(entry.path().stem().string())->Decoded().samples.empty())
            << entry.path();
        ++files;
    }
    EXPECT_EQ(ThreadsNamed(AudioClip::kPrefetchThread), 1);
    EXPECT_EQ(AudioClip::DecodeCount(), before + files);
    for (const auto& entry : std::filesystem::directory_iterator(kGenerated / "sounds"))
        EXPECT_FALSE(AudioClip::Decoding(entry.path().stem().string())) << entry.path();
}

// Loads right after PrefetchAll meet sounds decoded, under way or still queued: each is whole
// either way, and a folder change in the middle of the prefetch forgets it cleanly.
TEST_F(AudioClipTest, PrefetchedSoundsLoadWholeWhetherDecodedUnderWayOrQueued) {
    AudioClip::PrefetchAll();
    AudioClip::SetFolder(kGenerated / "sounds");  // while the workers are busy
    AudioClip::PrefetchAll();
    for (const auto& entry : std::filesystem::directory_iterator(kGenerated / "sounds")) {
        const std::string name = entry.path().stem().string();
        const auto prefetched = AudioClip::Load(name);
        const auto direct = AudioClip::LoadOgg(entry.path(), name);
        ASSERT_TRUE(prefetched && direct) << name;
        EXPECT_EQ(prefetched->Decoded().samples, direct->Decoded().samples) << name;
        EXPECT_EQ(AudioClip::Load(name), prefetched) << name << ": loaded once, then cached";
    }
}
