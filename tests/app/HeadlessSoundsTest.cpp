// A headless run plays to no one: what it plays is recorded by name, and no sound is decoded,
// neither in play nor in a screenshot run.
#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlTestSupport.h"
#include "scenes/SceneList.h"
#include "support/PlayFixture.h"

using ::testing::Contains;
using ::testing::StartsWith;

namespace {

// Forgets every clip loaded so far (and the prefetch worker's queue), so the scenes load theirs anew.
void FreshSounds() { engine::AudioClip::SetFolder(std::filesystem::path(LEXO_GENERATED_DIR) / "sounds"); }

class HeadlessSounds : public PlayFixture {};

TEST_F(HeadlessSounds, PlayRecordsItsSoundsByNameAndDecodesNone) {
    FreshSounds();
    const std::size_t before = engine::AudioClip::DecodeCount();
    Open(1, 1);
    TakeSounds();
    Trace("CAT");
    StepSeconds(1);
    const std::vector<std::string> played = TakeSounds();
    EXPECT_THAT(played, Contains(StartsWith("note"))) << "each tile joined plays its note";
    EXPECT_THAT(played, Contains("word_chime"));
    EXPECT_EQ(engine::AudioClip::DecodeCount(), before);
    EXPECT_FALSE(engine::AudioClip::Load("word_chime")->IsDecoded());
}

class ScreenshotRunSounds : public ::testing::TestWithParam<const char*> {};

// As `--headless --scene S --screenshot F` runs: the scene built, its frames run, one capture.
TEST_P(ScreenshotRunSounds, DecodeNone) {
    FreshSounds();
    const std::size_t before = engine::AudioClip::DecodeCount();
    {
        engine::Engine engine(std::make_unique<engine::HeadlessBackend>(glm::ivec2{1080, 1920}));
        scenes::RegisterScenes(engine.scenes, GetParam());
        engine.scenes.LoadScene(GetParam());
        engine.RunFrames(3);
        const std::filesystem::path shot = ScratchPath(std::string("sounds-") + GetParam() + ".png");
        std::string error;
        ASSERT_TRUE(engine::OffscreenRenderer::Capture(engine, shot, &error)) << error;
        std::filesystem::remove(shot);
        engine.world.DestroyAll(false);
    }
    EXPECT_EQ(engine::AudioClip::DecodeCount(), before) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenshotRunSounds, ::testing::Values("Splash", "MenuScene", "GamePlay"));

}  // namespace
