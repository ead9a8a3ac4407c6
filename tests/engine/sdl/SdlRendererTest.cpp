// What the shared SDL renderer leaves out: items whose opacity (colour alpha times the canvas
// groups above) is zero are not drawn at all, while a group fading in draws from its first
// visible step. Drawn straight into a software surface, as offscreen frames are.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlRenderer.h"

using namespace engine;

namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest() : engine(std::make_unique<HeadlessBackend>(glm::ivec2{100, 100})) {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        std::string error;
        drawer = SdlRenderer::Create(renderer, &error);
        EXPECT_TRUE(drawer) << error;
    }
    ~SdlRendererTest() override {
        engine.world.DestroyAll(false);
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A white full-screen panel, under a canvas group of that alpha when one is given.
    Image* Panel(float alpha, const CanvasGroup** group = nullptr, float groupAlpha = 1) {
        GameObject* parent = canvas;
        if (group) {
            parent = GameObject::Create("Group", &canvas->transform);
            auto* g = parent->AddComponent<CanvasGroup>();
            g->alpha = groupAlpha;
            *group = g;
        }
        GameObject* panel = GameObject::Create("Panel", &parent->transform);
        auto* rect = panel->AddComponent<RectTransform>();
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(1.0f));
        rect->SetSizeDelta(glm::vec2(0.0f));
        auto* image = panel->AddComponent<Image>();
        image->color = Color{1, 1, 1, alpha};
        return image;
    }

    // Lays the frame out and draws it; the red channel of the centre pixel (0 to 255).
    int DrawCentreRed() {
        engine.Step();
        drawer->DrawFrame(engine);
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        return static_cast<int>((pixels[50 * (surface->pitch / 4) + 50] >> 16) & 0xFF);
    }

    Engine engine;
    GameObject* canvas = nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderer> drawer;
};

}  // namespace

TEST_F(SdlRendererTest, AnItemDrawsOnlyWhenSomeOfItShows) {
    struct Case {
        float colourAlpha, groupAlpha;
        bool drawn;
    };
    const Case cases[] = {
        {0, 1, false},       // a cleared veil
        {1, 0, false},       // a hidden group
        {0.0005f, 1, false}, // rounds to nothing
        {1, 0.01f, true},    // a group's first step of fading in
        {0.5f, 0.5f, true},
    };
    for (const Case& c : cases) {
        const CanvasGroup* group = nullptr;
        Panel(c.colourAlpha, &group, c.groupAlpha);
        const int red = DrawCentreRed();
        EXPECT_EQ(drawer->ItemsDrawn(), c.drawn ? 1u : 0u) << c.colourAlpha << " x " << c.groupAlpha;
        if (c.drawn) EXPECT_GT(red, 0);
        else EXPECT_EQ(red, 0);
        GameObject::DestroyImmediate(group->gameObject);
    }
}

TEST_F(SdlRendererTest, AGroupFadingInIsDrawnFromItsFirstVisibleStep) {
    const CanvasGroup* group = nullptr;
    Panel(1, &group, 0);
    auto* fading = const_cast<CanvasGroup*>(group);
    int lastRed = DrawCentreRed();
    EXPECT_EQ(drawer->ItemsDrawn(), 0u);
    for (float alpha : {0.1f, 0.4f, 0.7f, 1.0f}) {
        fading->alpha = alpha;
        const int red = DrawCentreRed();
        EXPECT_EQ(drawer->ItemsDrawn(), 1u) << alpha;
        EXPECT_GT(red, lastRed) << alpha;
        lastRed = red;
    }
    EXPECT_EQ(lastRed, 255);
}
