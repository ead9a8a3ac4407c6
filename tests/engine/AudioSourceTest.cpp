/*
 * Checks what audio sources send to the headless backend, which keeps a record of each sound with
 * its clip name, volume and one-shot mark. Reading the record with TakePlayed also empties it. The
 * clips are silent, since the tests look only at names, volumes and whether a source is playing.
 */
#include <gmock/gmock.h>

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "support/EngineFixture.h"

using namespace engine;

class AudioSourceTest : public EngineFixture {
protected:
    static std::shared_ptr<const AudioClip> Clip(const std::string& name) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->samples.assign(4410, 0);  // 0.1 s
        return clip;
    }
    // Each call makes an object of its own, so two sources in one test share no volume or clip.
    AudioSource* Source(float volume) {
        auto* source = GameObject::Create("AudioSources")->AddComponent<AudioSource>();
        source->SetVolume(volume);
        return source;
    }
};

TEST_F(AudioSourceTest, OverlappingOneShotsEachPlayWithTheirOwnVolumeFactor) {
    AudioSource* full = Source(1);
    AudioSource* half = Source(0.5f);
    const auto note = Clip("note0");
    const auto coin = Clip("coin");
    full->PlayOneShot(note, 0.5f);
    full->PlayOneShot(coin, 0.8f);
    half->PlayOneShot(note, 0.8f);
    const auto played = headless.Audio().TakePlayed();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "note0");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_EQ(played[1].clip, "coin");
    EXPECT_FLOAT_EQ(played[1].volume, 0.8f);
    EXPECT_EQ(played[2].clip, "note0");
    // 0.5 times 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(played[2].volume, 0.4f);  // the factor on top of the source's volume
    EXPECT_TRUE(played[0].oneShot && played[1].oneShot && played[2].oneShot);
    EXPECT_TRUE(headless.Audio().TakePlayed().empty());  // taken once
}

TEST_F(AudioSourceTest, AOneShotDoesNotStopTheSourcesOwnClip) {
    AudioSource* music = Source(1);
    music->clip = Clip("menu");
    music->loop = true;
    music->Play();
    music->PlayOneShot(Clip("click"), 1);
    // Ten steps run past the 0.1 s clip, so the music is still playing because it loops and the
    // click did not end it.
    Step(10);
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, AMutedSourcePlaysNothing) {
    AudioSource* source = Source(1);
    source->mute = true;
    source->PlayOneShot(Clip("click"), 1);
    source->clip = Clip("menu");
    // Muted, the source does not even start, so IsPlaying stays false as well.
    source->Play();
    EXPECT_TRUE(headless.Audio().TakePlayed().empty());
    EXPECT_FALSE(source->IsPlaying());
}

// A long run whose record nobody reads (no driver) keeps only the latest sounds.
TEST_F(AudioSourceTest, TheRecordOfPlayedSoundsKeepsOnlyTheLatest) {
    AudioSource* source = Source(1);
    const std::size_t kept = HeadlessAudio::kPlayedKept;
    const auto first = Clip("first");
    const auto later = Clip("later");
    // With a limit of n, the first 2n sounds are "first" and the last n are "later". If the oldest
    // are dropped, "first" is gone even from the front.
    for (std::size_t i = 0; i < 3 * kept; ++i) source->PlayOneShot(i < 2 * kept ? first : later, 1);
    const auto played = headless.Audio().TakePlayed();
    ASSERT_EQ(played.size(), kept);
    EXPECT_EQ(played.front().clip, "later");
    EXPECT_EQ(played.back().clip, "later");
}
