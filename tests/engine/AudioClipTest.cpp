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
            const auto sound = AudioClip::Load(name);
            ASSERT_TRUE(sound) << name;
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
        EXPECT_EQ(prefetched->samples, direct->samples) << name;
        EXPECT_EQ(AudioClip::Load(name), prefetched) << name << ": loaded once, then cached";
    }
}
