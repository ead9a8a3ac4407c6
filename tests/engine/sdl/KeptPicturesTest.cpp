// The pictures the software renderer keeps instead of drawing: the static background layers,
// and what lies beneath an open dialogue's veil, dimmed. Each frame is drawn twice, by a
// renderer that keeps them and by one that draws every item, and the two must match pixel for
// pixel; the renderer's count of pictures taken shows when one was made again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/MotionSettings.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/ChapterMoment.h"
#include "play/PlayFeedback.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"
#include "support/PlayFixture.h"

using namespace engine;

namespace {

constexpr glm::ivec2 kLargest{1080, 2400};  // the surfaces; a frame uses the viewport's part of them

// One software surface and the renderer drawing into it.
struct Target {
    explicit Target(bool keeps) {
        std::string error;
        drawer = SdlRenderer::Create(renderer, &error);
        EXPECT_TRUE(drawer) << error;
        if (drawer) drawer->KeepsPictures(keeps);
    }
    ~Target() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Fit(glm::ivec2 size) {
        const SDL_Rect viewport{0, 0, size.x, size.y};
        SDL_RenderSetViewport(renderer, &viewport);
    }
    void Draw(Engine& engine) {
        drawer->DrawFrame(engine);
        SDL_RenderFlush(renderer);
    }
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kLargest.x, kLargest.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderer> drawer;
};

// The pixels of the size's part where the two targets differ by more than tolerance in a channel.
int Differing(const Target& a, const Target& b, glm::ivec2 size, int tolerance) {
    int differing = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const Uint32 p = a.At(x, y), q = b.At(x, y);
            bool beyond = false;
            for (int shift : {0, 8, 16})
                beyond = beyond || std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance;
            differing += beyond;
        }
    return differing;
}

// Draws each frame with both renderers on a screen of the given size.
class TwoRenderers {
protected:
    void Fit(glm::ivec2 screen) {
        size = screen;
        kept.Fit(size);
        direct.Fit(size);
    }
    // Draws the engine's current frame both ways; the pixels where they differ beyond tolerance.
    int DrawBoth(Engine& engine, int tolerance = 0) {
        kept.Draw(engine);
        direct.Draw(engine);
        return Differing(kept, direct, size, tolerance);
    }

    glm::ivec2 size{1080, 1920};
    Target kept{true};
    Target direct{false};
};

// --- the static background ------------------------------------------------------------------

struct BackgroundChange {
    const char* name;
    std::function<void(Engine&)> make;
    bool remakes;
};

void PrintTo(const BackgroundChange& c, std::ostream* out) { *out << c.name; }

SpriteRenderer* Layer(const char* name) {
    return GameObject::Find(std::string("Scenery_") + name)->GetComponent<SpriteRenderer>();
}

class KeptBackgroundScene : public ::testing::Test, protected TwoRenderers {
protected:
    KeptBackgroundScene() : engine(std::make_unique<HeadlessBackend>(glm::ivec2{1080, 1920})) {
        MotionSettings::SetReduced(true);  // the scenery's drift holds still unless a case moves it
        scenes::SceneKit::MainCamera(scenes::Scenery::Sky(12));
        scenes::Scenery::Build(12, 6);
        Fit({1080, 1920});
    }
    ~KeptBackgroundScene() override {
        engine.world.DestroyAll(false);
        MotionSettings::SetReduced(false);
    }
    int Frame() {
        engine.Step();
        return DrawBoth(engine);
    }
    Engine engine;
};

class KeptBackground : public KeptBackgroundScene, public ::testing::WithParamInterface<BackgroundChange> {};

TEST_P(KeptBackground, IsTakenAgainOnlyWhenWhatItShowsChangedAndAlwaysShowsTheLayersAsDrawn) {
    for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(Frame(), 0) << "settling, frame " << frame;
    const std::size_t taken = kept.drawer->BackgroundTakes();
    ASSERT_EQ(taken, 1u) << "taken once the layers held still for a frame";
    GetParam().make(engine);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), 0) << "frame " << frame << " after the change";
    EXPECT_EQ(kept.drawer->BackgroundTakes(), taken + (GetParam().remakes ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    BackgroundChanges, KeptBackground,
    ::testing::Values(
        BackgroundChange{"Nothing", [](Engine&) {}, false},
        BackgroundChange{
            "ALayerMovesAPixel",
            [](Engine&) { GameObject::Find("Scenery")->transform.localPosition.x += 1.0f / 128; }, true},
        BackgroundChange{"ALayerFades", [](Engine&) { Layer("near")->color.a *= 0.5f; }, true},
        BackgroundChange{"ALayerChangesColour", [](Engine&) { Layer("sky")->color.r *= 0.5f; }, true},
        BackgroundChange{"ALayerChangesPicture", [](Engine&) { Layer("far")->picture = "scenery_city_far"; },
                         true},
        BackgroundChange{"TheGradientChangesColour",
                         [](Engine&) {
                             GameObject::Find("Background")->GetComponent<Gradient>()->top =
                                 scenes::Palette::Scrim.WithAlpha(1);
                         },
                         true},
        BackgroundChange{"ALayerComes", [](Engine&) { scenes::Scenery::Build(40, 6); }, true}));

TEST_F(KeptBackgroundScene, IsTakenAgainAtTheNewSizeAndMatchesTheLayersThere) {
    for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(Frame(), 0);
    const std::size_t taken = kept.drawer->BackgroundTakes();
    engine.BackendAs<HeadlessBackend>()->SetScreenSize({1080, 2400});
    Fit({1080, 2400});
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), 0) << "frame " << frame << " after the resize";
    EXPECT_EQ(kept.drawer->BackgroundTakes(), taken + 1);
}

TEST_F(KeptBackgroundScene, IsNeverTakenWhileALayerMovesOnEveryFrame) {
    for (int frame = 0; frame < 20; ++frame) {
        GameObject::Find("Scenery")->transform.localPosition.x += 0.01f;  // about a pixel and a half
        ASSERT_EQ(Frame(), 0) << "frame " << frame;
    }
    EXPECT_EQ(kept.drawer->BackgroundTakes(), 0u);
}

// --- the dim ---------------------------------------------------------------------------------

struct VeilCase {
    const char* name;
    Color color;
};

void PrintTo(const VeilCase& c, std::ostream* out) { *out << c.name; }

// Every channel value from black to white, as a ramp beneath a full-screen veil.
class VeilScene : public ::testing::Test, protected TwoRenderers {
protected:
    VeilScene() : engine(std::make_unique<HeadlessBackend>(glm::ivec2{64, 256})) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* ramp = Stretched(canvas, "Ramp")->AddComponent<Gradient>();
        ramp->top = Color::Hex(0xFFFFFF);
        ramp->bottom = Color::Hex(0x000000);
        veil = Stretched(canvas, "Veil")->AddComponent<Image>();
        veil->veil = true;
        Fit({64, 256});
    }
    ~VeilScene() override { engine.world.DestroyAll(false); }
    static GameObject* Stretched(GameObject* parent, const char* name) {
        GameObject* object = GameObject::Create(name, &parent->transform);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(1.0f));
        rect->SetSizeDelta(glm::vec2(0.0f));
        return object;
    }
    Engine engine;
    Image* veil = nullptr;
};

// The kept picture's own dim must give what SDL's blended fill gives, to the bit.
class KeptDim : public VeilScene, public ::testing::WithParamInterface<VeilCase> {};

TEST_P(KeptDim, EqualsSdlsBlendedFillAtEveryAlphaOfAFade) {
    for (float alpha = 0; alpha <= 1.0f; alpha += 1.0f / 51) {
        veil->color = GetParam().color.WithAlpha(GetParam().color.a * alpha);
        engine.Step();
        EXPECT_EQ(DrawBoth(engine), 0) << "at " << alpha << " of the veil's alpha";
    }
    EXPECT_EQ(kept.drawer->BackdropTakes(), 1u) << "the ramp beneath is taken once, then only dimmed anew";
}

INSTANTIATE_TEST_SUITE_P(Veils, KeptDim,
                         ::testing::Values(VeilCase{"Scrim", scenes::Palette::Scrim},
                                           VeilCase{"White", Color::Hex(0xFFFFFF)},
                                           VeilCase{"HalfRed", Color::Hex(0xE03020, 0.5f)}));

// A bar beneath a half-dark veil that changes as it would under a dialogue opened over a card
// still springing open or filling: the kept picture is taken again and shows the change at once.
struct BeneathChange {
    const char* name;
    std::function<void(Image&)> make;
};

void PrintTo(const BeneathChange& c, std::ostream* out) { *out << c.name; }

class KeptBeneath : public VeilScene, public ::testing::WithParamInterface<BeneathChange> {
protected:
    KeptBeneath() {
        GameObject* canvas = GameObject::Find("Canvas");
        GameObject* object = GameObject::Create("Bar", &canvas->transform);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({40, 100});
        object->transform.SetSiblingIndex(1);  // over the ramp, under the veil
        bar = object->AddComponent<Image>();
        bar->color = Color::Hex(0xE03020);
        veil->color = Color::Hex(0x000000, 0.5f);
    }
    Image* bar = nullptr;
};

TEST_P(KeptBeneath, IsTakenAgainAndShowsTheChange) {
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
        ASSERT_EQ(DrawBoth(engine), 0) << "frame " << frame;
    }
    const std::size_t taken = kept.drawer->BackdropTakes();
    GetParam().make(*bar);
    engine.Step();
    EXPECT_EQ(DrawBoth(engine), 0);
    EXPECT_EQ(kept.drawer->BackdropTakes(), taken + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptBeneath,
    ::testing::Values(
        BeneathChange{"Moves",
                      [](Image& bar) {
                          bar.gameObject->GetComponent<RectTransform>()->SetAnchoredPosition({10, 30});
                      }},
        BeneathChange{"Grows",
                      [](Image& bar) {
                          bar.gameObject->GetComponent<RectTransform>()->SetSizeDelta({60, 140});
                      }},
        BeneathChange{"Fills", [](Image& bar) { bar.fillAmount = 0.4f; }},
        BeneathChange{"ChangesShape", [](Image& bar) { bar.shape = Shape::Circle; }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what lies beneath a veil ---------------------------------------------------------------

// The real play scene. Beneath an open dialogue the scene is meant to hold still, where a renderer
// drawing every item shows it moving on (the grid's last reveal, the scenery's drift): the frames
// agree within the golden images' tolerance while what lies beneath holds still, and the drift,
// which would move the whole landscape, is held.
constexpr int kTolerance = 8;          // per colour channel
constexpr double kMostOutside = 0.005;  // of the pixels beyond it

class KeptBackdrop : public PlayFixture, protected TwoRenderers {
protected:
    KeptBackdrop() { Fit(size); }
    ~KeptBackdrop() override { MotionSettings::SetReduced(false); }
    // The level open, its scenery's drift held (after the scene applied the player's settings).
    void OpenStill(int chapter, int level) {
        Open(chapter, level);
        MotionSettings::SetReduced(true);
    }
    // The frame's lowest rows, where the landscape shows below the card.
    std::vector<Uint32> Foot(const Target& target) const {
        std::vector<Uint32> pixels;
        for (int y = size.y - 150; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) pixels.push_back(target.At(x, y));
        return pixels;
    }
    // Steps and draws frames (with the renderer that keeps pictures only) until the backdrop has
    // been taken more than taken times.
    void StepUntilTaken(std::size_t taken) {
        for (int frame = 0; frame < 600 && kept.drawer->BackdropTakes() <= taken; ++frame) {
            Step();
            kept.Draw(*engine);
        }
        ASSERT_GT(kept.drawer->BackdropTakes(), taken);
    }
    // Steps and draws frames, expecting both renderers to agree on each.
    void StepAndCompare(int frames, const std::string& when) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            ASSERT_LE(DrawBoth(*engine, kTolerance), kMostOutside * size.x * size.y)
                << when << ", frame " << frame;
        }
    }
};

TEST_F(KeptBackdrop, UnderTheLevelsCardIsTakenOnceAndDimmedAsTheVeilFadesInAndAtRest) {
    OpenStill(1, 2);
    StepAndCompare(3, "before the card");
    Game().LevelComplete();
    StepUntilTaken(0);
    StepAndCompare(40, "while the card fades in and springs open");
    EXPECT_EQ(kept.drawer->BackdropTakes(), 1u);
    Game().levelCompleteDialogue->SetTrigger("Hide");
    StepAndCompare(20, "while the card closes");
}

TEST_F(KeptBackdrop, IsTakenAgainWhenTheScreenChangesSizeUnderAnOpenDialogue) {
    OpenStill(1, 2);
    Game().ShowPausedDialogue();
    StepAndCompare(30, "pause open");
    const std::size_t taken = kept.drawer->BackdropTakes();
    headless->SetScreenSize({1080, 2400});
    Fit({1080, 2400});
    StepAndCompare(10, "after the resize");
    EXPECT_EQ(kept.drawer->BackdropTakes(), taken + 1);
}

TEST_F(KeptBackdrop, ShowsTheNextBandsLandscapeFadingInBehindTheChaptersDim) {
    OpenStill(10, 5);
    Game().LevelComplete();
    StepUntilTaken(0);
    Game().feedback->chapterMoment->Show(10, 11);  // the sea's band starts at chapter 11
    const std::vector<Uint32> before = Foot(kept);
    StepUntilTaken(1);
    StepAndCompare(30, "while the next band's landscape fades in");
    EXPECT_NE(Foot(kept), before) << "the landscape beneath the dim changed";
    EXPECT_GT(kept.drawer->BackdropTakes(), 2u) << "taken again as the landscape faded";
}

}  // namespace
