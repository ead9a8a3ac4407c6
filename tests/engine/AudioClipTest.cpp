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

// The shipped loops are Ogg Vorbis: decoded they are the synthesised loop again, sample for sample in length.
TEST_F(AudioClipTest, TheMusicLoopsDecodeFromOggToTheirSynthesisedLength) {
    for (const std::string name : {"music_menu", "music_play"}) {
        const auto music = AudioClip::Load(name);
        ASSERT_TRUE(music) << name;
        const auto source = AudioClip::LoadWav(kGenerated / "music-wav" / (name + ".wav"), name);
        ASSERT_TRUE(source) << name;
        EXPECT_EQ(music->channels, source->channels) << name;
        EXPECT_EQ(music->sampleRate, source->sampleRate) << name;
        EXPECT_EQ(music->samples.size(), source->samples.size()) << name;
        int peak = 0;
        for (std::int16_t s : music->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << name << " decodes to near silence";
        EXPECT_FALSE(std::filesystem::exists(kGenerated / "sounds" / (name + ".wav"))) << "only the Ogg file ships";
    }
}

TEST_F(AudioClipTest, AnEffectReadsItsWholeWavFile) {
    const auto click = AudioClip::Load("click");
    ASSERT_TRUE(click);
    const auto bytes = std::filesystem::file_size(kGenerated / "sounds" / "click.wav");
    EXPECT_EQ(click->samples.size(), (bytes - 44) / 2);  // soundgen writes the plain 44-byte header
    EXPECT_EQ(AudioClip::Load("click"), click) << "loaded once, then cached";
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
