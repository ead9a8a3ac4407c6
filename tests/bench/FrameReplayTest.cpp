// The play-frame yardstick is fair only if replaying the game's recorded SDL calls does the
// game's drawing: a replayed frame must leave exactly the pixels the game's own frame leaves.
// Real scenes over the shipped content, drawn by the real renderer into software surfaces.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>

#include "FrameReplay.h"
#include "SdlCallRecorder.h"
#include "SoftwareTarget.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/PlayFeedback.h"
#include "support/PlayFixture.h"

namespace {

constexpr glm::ivec2 kScreen{1080, 1920};

// Pixels that differ between two surfaces of the same size and format.
int DifferingPixels(const SDL_Surface& a, const SDL_Surface& b) {
    int differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint32*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch / 4;
        const auto* rowB = static_cast<const Uint32*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch / 4;
        for (int x = 0; x < a.w; ++x) differing += rowA[x] != rowB[x] ? 1 : 0;
    }
    return differing;
}

class FrameReplayTest : public PlayFixture {
protected:
    FrameReplayTest() {
        engine::Resources::SetRoot(LEXO_ASSETS_DIR);
        NewRun();
    }
};

struct Screen {
    std::string name;
    std::function<void()> show;
};

TEST_F(FrameReplayTest, AReplayOfTheGamesRecordedCallsDrawsThePixelsOfTheGamesFrame) {
    const Screen screens[] = {
        {"the play scene at rest", [this] { Open(200, 3); }},
        {"tiles turning after a shuffle",
         [this] {
             Open(200, 3);
             Game().ShuffleGivenWords();
             Step(30);
         }},
        {"the level-complete celebration",
         [this] {
             Open(200, 3);
             Game().LevelComplete();
             Step(60);
             Game().feedback->CelebrateLevel(true);
             Step(50);
         }},
        {"the main menu",
         [this] {
             engine->scenes.LoadScene("MenuScene");
             Step(90);
         }},
        {"the chapter map",
         [this] {
             engine->scenes.LoadScene("LevelSelection");
             Step(90);
         }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        NewRun();
        screen.show();
        SoftwareTarget game(kScreen), plain(kScreen);
        std::string error;
        auto drawer = engine::SdlRenderer::Create(game.renderer, &error);
        ASSERT_TRUE(drawer) << error;
        auto draw = [&] { drawer->DrawFrame(*engine); };
        const RecordedFrame frame = SdlCallRecorder::RecordSettled(game.renderer, draw);
        ASSERT_EQ(frame.problem, "");
        ASSERT_FALSE(frame.calls.empty());
        FrameReplay replay(frame, plain.renderer);
        ASSERT_EQ(replay.Problem(), "");
        // Both start from what the last recorded frame left, so a frame that leaves some pixels
        // undrawn still compares.
        std::memcpy(plain.surface->pixels, game.surface->pixels, static_cast<std::size_t>(game.surface->pitch) * kScreen.y);
        draw();
        replay.Draw();
        EXPECT_EQ(DifferingPixels(*game.surface, *plain.surface), 0);
    }
}

}  // namespace
