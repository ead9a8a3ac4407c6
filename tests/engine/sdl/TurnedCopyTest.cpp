// A large turned picture on SDL's software renderer goes through the renderer's own turning
// loop: a long red bar on black, turned, must show red all along its own long axis and black
// beside it across its short one, at every angle (a loop that swapped or mirrored the axes
// would paint the bar where it is not).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kScreen = 800;
constexpr glm::vec2 kBar{600, 120};  // longer than the largest piece SDL's own turned copy takes

class TurnedBar : public ::testing::TestWithParam<float> {
protected:
    TurnedBar() : engine(std::make_unique<HeadlessBackend>(glm::ivec2{kScreen, kScreen})) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* bar = GameObject::Create("Bar", &canvas->transform);
        bar->AddComponent<RectTransform>()->SetSizeDelta(kBar);
        bar->AddComponent<Image>()->color = Color::Hex(0xFF0000);
        bar->transform.SetLocalEulerZ(GetParam());
        std::string error;
        drawer = SdlRenderer::Create(renderer, &error);
        EXPECT_TRUE(drawer) << error;
    }
    ~TurnedBar() override {
        engine.world.DestroyAll(false);
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The red channel at a distance from the centre along the bar's length and across it (pixels,
    // y up as the canvas has it).
    int RedAt(float along, float across) const {
        const float turn = GetParam() * std::numbers::pi_v<float> / 180;
        const glm::vec2 length(std::cos(turn), std::sin(turn)), width(-std::sin(turn), std::cos(turn));
        const glm::vec2 at = glm::vec2(kScreen / 2.0f) + along * length + across * width;
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        const int x = static_cast<int>(at.x), y = kScreen - 1 - static_cast<int>(at.y);
        return static_cast<int>((pixels[y * (surface->pitch / 4) + x] >> 16) & 0xFF);
    }

    Engine engine;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreen, kScreen, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderer> drawer;
};

TEST_P(TurnedBar, ShowsAlongItsOwnLengthAndNotBesideIt) {
    engine.Step();
    drawer->DrawFrame(engine);
    SDL_RenderFlush(renderer);
    for (float along : {-280.0f, -150.0f, 0.0f, 150.0f, 280.0f})
        EXPECT_EQ(RedAt(along, 0), 255) << "along " << along;
    for (float across : {-200.0f, -80.0f, 80.0f, 200.0f})
        EXPECT_EQ(RedAt(0, across), 0) << "across " << across;
    for (float along : {-320.0f, 320.0f}) EXPECT_EQ(RedAt(along, 0), 0) << "past its end at " << along;
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedBar, ::testing::Values(12.0f, 30.0f, 100.0f, 200.0f, 315.0f));

}  // namespace
