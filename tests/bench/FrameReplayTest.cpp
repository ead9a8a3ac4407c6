// The play-frame yardstick is fair only if replaying the game's recorded SDL calls does the
// game's drawing: a replayed frame must leave exactly the pixels the game's own frame leaves.
// Real scenes over the shipped content, drawn by the real renderer into software surfaces.
#include <SDL.h>
#include <gtest/gtest.h>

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
        const auto* rowA =
            static_cast<const Uint32*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch / 4;
        const auto* rowB =
            static_cast<const Uint32*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch / 4;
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
        std::memcpy(plain.surface->pixels, game.surface->pixels,
                    static_cast<std::size_t>(game.surface->pitch) * kScreen.y);
        draw();
        replay.Draw();
        EXPECT_EQ(DifferingPixels(*game.surface, *plain.surface), 0);
    }
}

// A frame that makes, writes, draws into and drops textures of its own and uses the calls the
// game's renderer does not use today, so a renderer that takes them up is still replayed whole.
void DrawWithEveryKindOfCall(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* written =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 64, 64);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(written, nullptr, &pixels, &pitch);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            static_cast<Uint32*>(pixels)[y * pitch / 4 + x] =
                0x80000000u | static_cast<Uint32>(x * 4 << 16 | y * 4);
    SDL_UnlockTexture(written);
    SDL_SetTextureBlendMode(written, SDL_BLENDMODE_BLEND);
    SDL_Texture* updated =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, 2, 2);
    const Uint32 checks[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    SDL_UpdateTexture(updated, nullptr, checks, 8);
    SDL_SetTextureScaleMode(updated, SDL_ScaleModeLinear);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 100, 100);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderCopy(renderer, updated, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Rect clip{10, 10, 500, 500};
    SDL_RenderSetClipRect(renderer, &clip);
    const SDL_FRect turned{100, 100, 200, 150};
    const SDL_FPoint centre{20, 30};
    SDL_SetTextureColorMod(written, 200, 150, 100);
    SDL_RenderCopyEx(renderer, target, nullptr, &clip, -20, nullptr, SDL_FLIP_VERTICAL);
    SDL_RenderCopyExF(renderer, written, nullptr, &turned, 33, &centre, SDL_FLIP_HORIZONTAL);
    // Position, colour and texel of each vertex, interleaved: strided arrays.
    struct Vertex {
        float xy[2];
        SDL_Color color;
        float uv[2];
    };
    const Vertex quad[] = {{{300, 300}, {255, 0, 0, 255}, {0, 0}},
                           {{480, 320}, {0, 255, 0, 200}, {1, 0}},
                           {{460, 470}, {0, 0, 255, 255}, {1, 1}},
                           {{310, 450}, {255, 255, 0, 128}, {0, 1}}};
    const Uint16 corners[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometryRaw(renderer, written, quad[0].xy, sizeof(Vertex), &quad[0].color, sizeof(Vertex),
                          quad[0].uv, sizeof(Vertex), 4, corners, 6, sizeof(Uint16));
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer, 90, 40, 10, 255);
    const SDL_FPoint line[] = {{600, 600}, {900, 640}, {700, 900}};
    SDL_RenderDrawLinesF(renderer, line, 3);
    const SDL_Rect rects[] = {{600, 100, 50, 50}, {680, 120, 70, 30}};
    SDL_RenderFillRects(renderer, rects, 2);
    SDL_RenderDrawPoint(renderer, 5, 5);
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(updated);
    SDL_DestroyTexture(written);
}

TEST(FrameReplay, AFrameThatMakesAndDropsTexturesAndUsesEveryKindOfCallReplaysToItsPixels) {
    SoftwareTarget game({1000, 1000}), plain({1000, 1000});
    const RecordedFrame frame =
        SdlCallRecorder::Record(game.renderer, [&] { DrawWithEveryKindOfCall(game.renderer); });
    ASSERT_EQ(frame.problem, "");
    FrameReplay replay(frame, plain.renderer);
    ASSERT_EQ(replay.Problem(), "");
    replay.Draw();
    EXPECT_EQ(DifferingPixels(*game.surface, *plain.surface), 0);
}

}  // namespace
