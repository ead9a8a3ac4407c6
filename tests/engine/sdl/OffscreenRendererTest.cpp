// What the shared SDL renderer draws, read back from offscreen captures: shapes, pictures,
// text alignment, lines, gradients, draw order; and the errors for missing assets.
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"
#include "engine/VerticalLayout.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/PngImage.h"
#include "engine/sdl/SdlTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr Color kRed = Color::Hex(0xFF0000);
constexpr Color kGreen = Color::Hex(0x00FF00);
constexpr Color kBlue = Color::Hex(0x0000FF);
constexpr std::uint32_t kBlack = 0x000000;

// An interface element of that size under a plain screen-space canvas (one pixel per unit).
GameObject* InCanvas(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) (canvas = GameObject::Create("Canvas"))->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Element", &canvas->transform);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// A 200 x 200 screen: the camera sees 10 x 10 world units, 20 pixels each, origin at the centre;
// a plain screen-space canvas takes one pixel per unit.
class OffscreenRendererTest : public ::testing::Test {
protected:
    OffscreenRendererTest() : engine(std::make_unique<HeadlessBackend>(glm::ivec2{200, 200})) {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Hex(kBlack);
    }
    void TearDown() override { engine.world.DestroyAll(false); }

    PngImage Capture() {
        const fs::path file = ScratchPath("probe.png");
        std::string error;
        EXPECT_TRUE(OffscreenRenderer::Capture(engine, file, &error)) << error;
        auto image = PngImage::Load(file, &error);
        EXPECT_TRUE(image) << error;
        fs::remove(file);
        return image ? *image : PngImage();
    }

    Engine engine;
};

std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// --- shapes, pictures, lines and order: pixels that must or must not be painted ------------

struct Probe {
    glm::ivec2 at;
    std::uint32_t rgb;
};
struct DrawCase {
    const char* name;
    std::function<void()> build;
    std::vector<Probe> probes;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

SpriteRenderer* WorldSprite(Shape shape, glm::vec2 size, Color color, int order = 0) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

LineRenderer* WorldLine(int capVertices) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-3, 0, 0});
    line->SetPosition(1, {3, 0, 0});
    line->width = 0.5f;
    line->numCapVertices = capVertices;
    line->color = kGreen;
    return line;
}

class DrawCaseTest : public OffscreenRendererTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawCaseTest, PaintsWhereItShould) {
    GetParam().build();
    const PngImage image = Capture();
    ASSERT_EQ(image.Width(), 200);
    for (const Probe& probe : GetParam().probes)
        EXPECT_TRUE(Near(Rgb(image.At(probe.at.x, probe.at.y)), probe.rgb, 12))
            << "at (" << probe.at.x << ", " << probe.at.y << "): " << std::hex << Rgb(image.At(probe.at.x, probe.at.y))
            << ", expected " << probe.rgb;
}

INSTANTIATE_TEST_SUITE_P(
    Offscreen, DrawCaseTest,
    ::testing::Values(
        DrawCase{"CameraBackgroundClears", [] {}, {{{5, 5}, kBlack}, {{195, 195}, kBlack}}},
        DrawCase{"RectFillsItsWorldSize",
                 [] { WorldSprite(Shape::Rect, {4, 2}, kRed); },
                 {{{100, 100}, 0xFF0000}, {{137, 100}, 0xFF0000}, {{143, 100}, kBlack}, {{100, 117}, 0xFF0000},
                  {{100, 123}, kBlack}}},
        DrawCase{"CircleLeavesTheCornersOfItsBox",
                 [] { WorldSprite(Shape::Circle, {4, 4}, kRed); },
                 {{{100, 100}, 0xFF0000}, {{137, 100}, 0xFF0000}, {{100, 63}, 0xFF0000}, {{137, 137}, kBlack},
                  {{63, 63}, kBlack}}},
        DrawCase{"RoundedRectRoundsOnlyItsCorners",
                 [] { WorldSprite(Shape::RoundedRect, {4, 4}, kRed)->cornerRadius = 1; },
                 {{{138, 100}, 0xFF0000}, {{100, 62}, 0xFF0000}, {{130, 130}, 0xFF0000}, {{139, 139}, kBlack},
                  {{61, 61}, kBlack}}},
        DrawCase{"LaterSortingOrderDrawsOnTop",
                 [] {
                     WorldSprite(Shape::Rect, {4, 4}, kRed, 1);
                     WorldSprite(Shape::Rect, {6, 2}, kBlue, 0);
                 },
                 {{{100, 100}, 0xFF0000}, {{150, 100}, 0x0000FF}}},
        DrawCase{"FillAmountDrawsFromTheLeft",
                 [] {
                     auto* image = InCanvas({100, 40})->AddComponent<Image>();
                     image->color = kRed;
                     image->fillAmount = 0.5f;
                 },
                 {{{55, 100}, 0xFF0000}, {{95, 100}, 0xFF0000}, {{105, 100}, kBlack}, {{145, 100}, kBlack}}},
        DrawCase{"PictureIsTintedByItsColour",
                 [] {
                     auto* image = InCanvas({100, 100})->AddComponent<Image>();
                     image->picture = "circle";
                     image->color = kGreen;
                 },
                 {{{100, 100}, 0x00FF00}, {{140, 100}, 0x00FF00}, {{55, 55}, kBlack}}},
        DrawCase{"CanvasGroupAlphaFadesWhatIsBelow",
                 [] {
                     GameObject* element = InCanvas({100, 100});
                     element->AddComponent<CanvasGroup>()->alpha = 0.5f;
                     element->AddComponent<Image>()->color = Color::Hex(0xFFFFFF);
                 },
                 {{{100, 100}, 0x808080}}},
        DrawCase{"AButtonThatTakesNoClicksShowsFaded",
                 [] {
                     GameObject* element = InCanvas({100, 100});
                     element->AddComponent<Image>()->color = Color::Hex(0xFFFFFF);
                     element->AddComponent<Button>()->interactable = false;
                 },
                 {{{100, 100}, 0x737373}}},
        DrawCase{"InterfaceYGrowsUpwards",
                 [] { InCanvas({40, 40}, {0, 50})->AddComponent<Image>()->color = kBlue; },
                 {{{100, 50}, 0x0000FF}, {{100, 150}, kBlack}}},
        DrawCase{"LineRunsThroughItsPointsWithCutEnds",
                 [] { WorldLine(0); },
                 {{{100, 100}, 0x00FF00}, {{45, 100}, 0x00FF00}, {{100, 108}, kBlack}, {{164, 100}, kBlack}}},
        DrawCase{"LineCapsRoundTheEnds",
                 [] { WorldLine(4); },
                 {{{163, 100}, 0x00FF00}, {{37, 100}, 0x00FF00}, {{163, 104}, kBlack}}},
        DrawCase{"GradientRunsFromTopToBottom",
                 [] {
                     GameObject* back = GameObject::Create("Back");
                     back->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
                     auto* gradient = back->AddComponent<Gradient>();
                     gradient->top = kRed;
                     gradient->bottom = kBlue;
                 },
                 {{{100, 1}, 0xFF0000}, {{100, 198}, 0x0000FF}, {{100, 100}, 0x800080}}},
        DrawCase{"ScrollViewClipsWhatItHoldsToItsRect",
                 [] {
                     // A 100 x 100 viewport (50..150 on screen) holding an entry 160 tall with a
                     // bar 180 wide across its middle (screen y 130).
                     GameObject* viewport = InCanvas({100, 100});
                     GameObject* content = GameObject::Create("Content", &viewport->transform);
                     auto* rect = content->AddComponent<RectTransform>();
                     rect->SetAnchorMin({0, 1});
                     rect->SetAnchorMax({1, 1});
                     rect->SetSizeDelta({0, 0});
                     content->AddComponent<VerticalLayout>();
                     viewport->AddComponent<ScrollView>()->content = content;
                     GameObject* entry = GameObject::Create("Entry", &content->transform);
                     entry->AddComponent<RectTransform>()->SetSizeDelta({0, 160});
                     entry->AddComponent<Image>()->color = kRed;
                     GameObject* bar = GameObject::Create("Bar", &entry->transform);
                     bar->AddComponent<RectTransform>()->SetSizeDelta({180, 20});
                     bar->AddComponent<Image>()->color = kBlue;
                 },
                 {{{100, 60}, 0xFF0000}, {{100, 160}, kBlack}, {{100, 130}, 0x0000FF}, {{145, 130}, 0x0000FF},
                  {{40, 130}, kBlack}, {{160, 130}, kBlack}, {{100, 45}, kBlack}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- feedback: a button held down by the pointer ---------------------------------------------

TEST_F(OffscreenRendererTest, AHeldButtonSinksDarkerAndSmallerAndSpringsBackWhenReleased) {
    GameObject* button = InCanvas({100, 100});
    button->AddComponent<Image>()->color = Color::Hex(0xFFFFFF);
    auto* clicked = button->AddComponent<Button>();
    auto& input = *engine.BackendAs<HeadlessBackend>();
    const glm::ivec2 nearEdge{51, 100};  // inside the rect (50..150), outside it sunk by 7% (53.5..146.5)

    EXPECT_TRUE(Near(Rgb(Capture().At(nearEdge.x, nearEdge.y)), 0xFFFFFF, 12));
    input.QueuePointer({PointerEvent::Phase::Down, {100, 100}});
    engine.Step();
    EXPECT_LT(clicked->PressScale(), 1.0f);  // it starts sinking in the frame of the press
    engine.RunFrames(5);
    const PngImage held = Capture();
    EXPECT_TRUE(Near(Rgb(held.At(100, 100)), 0xDBDBDB, 12)) << std::hex << Rgb(held.At(100, 100));
    EXPECT_TRUE(Near(Rgb(held.At(nearEdge.x, nearEdge.y)), kBlack, 12));
    input.QueuePointer({PointerEvent::Phase::Up, {100, 100}});
    engine.Step();
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame, engine.Step()) largest = std::max(largest, clicked->PressScale());
    EXPECT_GT(largest, 1.0f);  // back up a touch past its size
    EXPECT_EQ(clicked->PressScale(), 1.0f);
    EXPECT_TRUE(Near(Rgb(Capture().At(100, 100)), 0xFFFFFF, 12));
    EXPECT_TRUE(Near(Rgb(Capture().At(nearEdge.x, nearEdge.y)), 0xFFFFFF, 12));
}

// A held button's label is the one drawn at rest, only drawn smaller and shaded, about its
// centre: the press fits and rasterises nothing again, frame after frame.
TEST_F(OffscreenRendererTest, AHeldButtonsLabelKeepsItsFittedSizeWhileItSinks) {
    GameObject* button = InCanvas({180, 80});
    button->AddComponent<Image>()->color = Color::Hex(0xFFFFFF);
    button->AddComponent<Button>();
    GameObject* labelled = GameObject::Create("Label", &button->transform);
    auto* rect = labelled->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* text = labelled->AddComponent<Text>();
    text->text = "Continue";
    text->fontSize = 60;
    text->fit = Text::Fit::Shrink;
    auto fitted = [this] {
        std::string error;
        const auto labels = OffscreenRenderer::FitLabels(engine, &error);
        EXPECT_TRUE(labels && labels->size() == 1) << error;
        return labels && !labels->empty() ? labels->front().pixelSize : 0.0f;
    };
    text->color = kRed;
    // The columns the red glyphs take about the label's middle row.
    auto inkSpan = [this] {
        const PngImage frame = Capture();
        int first = 200, last = -1;
        for (int x = 0; x < 200; ++x)
            for (int y = 90; y <= 110; ++y)
                if (Near(Rgb(frame.At(x, y)), 0xFF0000, 90)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return glm::ivec2(first, last);
    };
    const float atRest = fitted();
    const glm::ivec2 restSpan = inkSpan();
    engine.BackendAs<HeadlessBackend>()->QueuePointer({PointerEvent::Phase::Down, {100, 100}});
    engine.RunFrames(6);
    ASSERT_LT(button->GetComponent<Button>()->PressScale(), 0.95f);
    EXPECT_EQ(fitted(), atRest);
    const glm::ivec2 heldSpan = inkSpan();
    EXPECT_LT(heldSpan.y - heldSpan.x, restSpan.y - restSpan.x) << "it sinks with its button";
    EXPECT_NEAR(heldSpan.x + heldSpan.y, restSpan.x + restSpan.y, 3) << "about the same centre";
}

// A turned picture (a wiggling or swinging button's) keeps smooth edges: where its straight left
// edge crosses each row, read to a fraction of a pixel from how much of the picture the pixels
// there show, lies on one straight line. The nearest texel would put it in steps a good part of
// a pixel off that line. The picture keeps its tint.
TEST_F(OffscreenRendererTest, ATurnedPictureKeepsSmoothEdgesAndItsTint) {
    auto* picture = InCanvas({120, 120})->AddComponent<Image>();
    picture->picture = "play";
    picture->color = Color::Hex(0xFFFF00);
    for (const float degrees : {7.0f, 11.0f, -13.0f, 23.0f}) {
        picture->transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
        const PngImage image = Capture();
        auto share = [&](int x, int y) {
            return static_cast<float>((image.At(x, y) >> 8) & 0xFF) / 255;
        };                                // green
        std::vector<glm::vec2> edge;      // (row, where the edge crosses it)
        for (int y = 80; y < 120; ++y) {  // the middle of the left edge
            float x = 20;
            for (int column = 20; column < 100; ++column) x += 1 - share(column, y);
            edge.emplace_back(static_cast<float>(y), x);
        }
        glm::vec2 mean(0.0f);
        for (const glm::vec2 p : edge) mean += p / static_cast<float>(edge.size());
        float slope = 0, spread = 0;
        for (const glm::vec2 p : edge) {
            slope += (p.x - mean.x) * (p.y - mean.y);
            spread += (p.x - mean.x) * (p.x - mean.x);
        }
        slope /= spread;
        float worst = 0;
        for (const glm::vec2 p : edge)
            worst = std::max(worst, std::abs(p.y - (mean.y + slope * (p.x - mean.x))));
        EXPECT_LT(worst, 0.25f) << degrees << " degrees";
        EXPECT_TRUE(Near(Rgb(image.At(100, 100)), 0xFFFF00, 12)) << std::hex << Rgb(image.At(100, 100));
    }
}

TEST_F(OffscreenRendererTest, ParticlesDrawWhereTheyAreAtTheClocksTime) {
    for (ParticleSystem::Look look : {ParticleSystem::Look::Confetti, ParticleSystem::Look::Spark}) {
        auto* pool = InCanvas({200, 200})->AddComponent<ParticleSystem>();
        pool->look = look;
        pool->Emit({.count = 1, .origin = {-60, 0}, .angle = 0, .angleSpread = 0, .speed = {120, 120}, .gravity = 0,
                    .drag = 0, .size = {30, 30}, .aspect = 1, .life = {5, 5}, .spin = {0, 0}, .flipRate = 0,
                    .colors = {kGreen}});
        EXPECT_TRUE(Near(Rgb(Capture().At(40, 100)), 0x00FF00, 40));  // at its start
        engine.RunFrames(60);  // a second later it has moved 120 units to the right
        const PngImage later = Capture();
        EXPECT_TRUE(Near(Rgb(later.At(160, 100)), 0x00FF00, 40)) << std::hex << Rgb(later.At(160, 100));
        EXPECT_TRUE(Near(Rgb(later.At(40, 100)), kBlack, 12));
        GameObject::DestroyImmediate(pool->gameObject);
    }
}

// A window wider than the game: the capture is the window, the game's screen centred in it and
// the camera's colour in the bars beside it; pixels read for a share are the screen alone.
TEST_F(OffscreenRendererTest, ACaptureShowsTheWindowAndItsBarsWhileReadPixelsAreTheScreen) {
    engine.BackendAs<HeadlessBackend>()->SetWindowSize({400, 200});  // the game: 150 x 200 at 125, 0
    Camera::Main()->backgroundColor = Color::Hex(0x0000FF);
    InCanvas({2000, 2000})->AddComponent<Image>()->color = kRed;  // the whole screen, clipped to it
    const PngImage window = Capture();
    ASSERT_EQ(window.Width(), 400);
    ASSERT_EQ(window.Height(), 200);
    for (const auto& [x, rgb] :
         {std::pair{0, 0x0000FFu}, {124, 0x0000FFu}, {125, 0xFF0000u}, {274, 0xFF0000u}, {275, 0x0000FFu}})
        EXPECT_EQ(Rgb(window.At(x, 100)), rgb) << "at " << x;
    std::string error;
    const auto screen = OffscreenRenderer::Read(engine, 1, &error);
    ASSERT_TRUE(screen) << error;
    EXPECT_EQ(screen->Width(), 150);
    EXPECT_EQ(screen->Height(), 200);
    EXPECT_EQ(screen->Pixels()[0], 255) << "red to the screen's corner";
}

// Captures come far apart (a share, a screenshot): one taken with a dialogue open shows what lies
// beneath its veil as it is then, never as an earlier capture found it.
TEST_F(OffscreenRendererTest, ACaptureUnderAVeilShowsWhatLiesBeneathItNow) {
    GameObject* bar = InCanvas({60, 60}, {-50, 0});
    bar->AddComponent<Image>()->color = kRed;
    auto* veil = InCanvas({2000, 2000})->AddComponent<Image>();
    veil->color = Color::Hex(0x000000, 0.5f);
    veil->veil = true;
    EXPECT_TRUE(Near(Rgb(Capture().At(50, 100)), 0x800000, 2));
    bar->GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
    engine.Step();
    const PngImage moved = Capture();
    EXPECT_TRUE(Near(Rgb(moved.At(150, 100)), 0x800000, 2)) << std::hex << Rgb(moved.At(150, 100));
    EXPECT_TRUE(Near(Rgb(moved.At(50, 100)), kBlack, 2)) << std::hex << Rgb(moved.At(50, 100));
}

// --- text: where a label lands in its rect for each alignment -------------------------------

struct AlignCase {
    Text::HorizontalAlign horizontal;
    Text::VerticalAlign vertical;
    glm::vec2 expectedCentre;  // of the painted pixels, within a few pixels
};

class TextAlignTest : public OffscreenRendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, LandsWhereItsAlignmentSays) {
    auto* text = InCanvas({180, 180})->AddComponent<Text>();
    text->text = "HH";
    text->fontSize = 40;
    text->horizontal = GetParam().horizontal;
    text->vertical = GetParam().vertical;
    const PngImage image = Capture();
    glm::ivec2 min(200), max(-1);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (((image.At(x, y) >> 8) & 0xFF) > 128) {
                min = glm::min(min, glm::ivec2(x, y));
                max = glm::max(max, glm::ivec2(x, y));
            }
    ASSERT_GE(max.x, 0) << "nothing painted";
    const glm::vec2 centre = 0.5f * glm::vec2(min + max);
    EXPECT_NEAR(centre.x, GetParam().expectedCentre.x, 12);
    EXPECT_NEAR(centre.y, GetParam().expectedCentre.y, 12);
    EXPECT_NEAR(max.y - min.y, 28, 6) << "a capital's height at a 40-pixel em";
}

// The 180-pixel rect spans 10..190; "HH" is about 56 pixels wide and its capitals 28 high, in a
// line box of about 50.
INSTANTIATE_TEST_SUITE_P(Offscreen, TextAlignTest,
                         ::testing::Values(AlignCase{Text::HorizontalAlign::Left, Text::VerticalAlign::Top, {40, 37}},
                                           AlignCase{Text::HorizontalAlign::Center, Text::VerticalAlign::Middle, {100, 100}},
                                           AlignCase{Text::HorizontalAlign::Right, Text::VerticalAlign::Bottom, {160, 163}}));

// --- text: a label keeps its glyphs whole however it lies -------------------------------------

struct HairCase {
    float fontSize;   // world units, 20 pixels each
    glm::vec2 at;     // the label's world position, off the pixel grid
    float scale;      // of the label's parent, as a wheel tile's
    float turn;       // degrees: a tile that settled from a spin keeps a hair of it
};
void PrintTo(const HairCase& c, std::ostream* out) { *out << c.fontSize << " turned " << c.turn; }

class TextHairTurnTest : public OffscreenRendererTest, public ::testing::WithParamInterface<HairCase> {};

// A label is one textured quad. Corners that miss an exact upright rectangle by float dust make
// the software renderer draw two triangles whose texture mappings differ by a pixel along the
// diagonal: an L, R or D showed a notch at the top of its stem.
TEST_P(TextHairTurnTest, DrawsTheSamePixelsAsAnUnturnedLabel) {
    GameObject* tile = GameObject::Create("Tile");
    tile->transform.localScale = glm::vec3(GetParam().scale);
    tile->transform.localPosition = glm::vec3(GetParam().at, 0);
    auto* text = GameObject::Create("Letter", &tile->transform)->AddComponent<Text>();
    text->text = "LRD";
    text->fontSize = GetParam().fontSize;
    text->size = glm::vec2(9);
    text->color = Color::Hex(0xFFFFFF);
    const PngImage upright = Capture();
    tile->transform.localRotation = glm::quat(glm::radians(glm::vec3(0, 0, GetParam().turn)));
    const PngImage turned = Capture();
    int differing = 0;
    for (int y = 0; y < upright.Height(); ++y)
        for (int x = 0; x < upright.Width(); ++x) differing += !Near(Rgb(upright.At(x, y)), Rgb(turned.At(x, y)), 2);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Offscreen, TextHairTurnTest,
                         ::testing::Values(HairCase{4.1f, {0.013f, 0.37f}, 0.93f, 0.0002f},
                                           HairCase{3.3f, {-0.41f, 0.29f}, 1.07f, 720.0002f},
                                           HairCase{5.7f, {0.77f, -0.123f}, 0.81f, -0.0002f},
                                           HairCase{2.9f, {0.31f, 0.55f}, 1.13f, 0.0001f}));

// --- pictures: a large turned picture keeps its texture mapping ------------------------------

struct BigTurnCase {
    float size;  // pixels a side, of the picture and on the screen (most of it off the screen)
    float turn;  // degrees: a wheel at rest after its spin lies a whole number of turns on
};
void PrintTo(const BigTurnCase& c, std::ostream* out) { *out << c.size << " turned " << c.turn; }

class BigTurnedPictureTest : public OffscreenRendererTest, public ::testing::WithParamInterface<BigTurnCase> {};

// The software renderer read a large turned triangle's texture out of bounds: a daily wheel at
// 1080 x 2400 came to rest as streaks, and a picture this size crashed the capture. A picture
// red on its left half and blue on its right, turned a quarter to the left, is blue above the
// centre and red below.
TEST_P(BigTurnedPictureTest, ShowsItsHalvesWhereTheTurnPutsThem) {
    const int side = static_cast<int>(GetParam().size);
    auto picture = std::make_shared<Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) picture->Pixels()[3 * (y * side + x) + (x < side / 2 ? 0 : 2)] = 255;
    GameObject* wheel = InCanvas(glm::vec2(GetParam().size));
    wheel->AddComponent<Image>()->texture = picture;
    wheel->transform.localRotation = glm::quat(glm::radians(glm::vec3(0, 0, GetParam().turn)));
    const PngImage image = Capture();
    for (int y : {10, 40, 80}) EXPECT_TRUE(Near(Rgb(image.At(100, y)), 0x0000FF, 12)) << "above, row " << y;
    for (int y : {120, 160, 190}) EXPECT_TRUE(Near(Rgb(image.At(100, y)), 0xFF0000, 12)) << "below, row " << y;
}

INSTANTIATE_TEST_SUITE_P(Offscreen, BigTurnedPictureTest,
                         ::testing::Values(BigTurnCase{852, 90 + 360}, BigTurnCase{852, 90 + 4 * 360},
                                           BigTurnCase{852, 90}, BigTurnCase{190, 90 + 5 * 360}));

// --- assets ---------------------------------------------------------------------------------

// A copy of the shipped assets without one file, used as the renderer's assets folder.
class AssetsWithout {
public:
    explicit AssetsWithout(const fs::path& leftOut) : folder(ScratchPath("assets")) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(LEXO_ASSETS_DIR "/fonts", folder / "fonts", fs::copy_options::recursive);
        fs::copy(LEXO_ASSETS_DIR "/pictures", folder / "pictures", fs::copy_options::recursive);
        fs::remove(folder / leftOut);
        Resources::SetAssetsFolder(folder);
    }
    ~AssetsWithout() {
        Resources::SetAssetsFolder(LEXO_ASSETS_DIR);
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(OffscreenRendererTest, AMissingFontIsAnErrorNamingTheFile) {
    AssetsWithout assets("fonts/Quicksand-Bold.ttf");
    std::string error;
    EXPECT_FALSE(OffscreenRenderer::Capture(engine, ScratchPath("no_font.png"), &error));
    EXPECT_NE(error.find((assets.folder / "fonts" / "Quicksand-Bold.ttf").string()), std::string::npos) << error;
}

TEST_F(OffscreenRendererTest, AMissingPictureIsLoggedOnceAndDrawnAsItsShape) {
    AssetsWithout assets("pictures/coin.svg");
    auto* coin = WorldSprite(Shape::Circle, {4, 4}, kRed);
    coin->picture = "coin";
    Debug::BeginCapture();
    Capture();
    const PngImage image = Capture();
    const std::vector<std::string> lines = Debug::TakeCaptured();
    Debug::EndCapture();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("coin.svg") != std::string::npos; }),
              1);
    EXPECT_TRUE(Near(Rgb(image.At(100, 100)), 0xFF0000, 12));
    EXPECT_TRUE(Near(Rgb(image.At(137, 137)), kBlack, 12)) << "the circle, not a square";
}

TEST_F(OffscreenRendererTest, AnUnwritableFileIsAnErrorNamingIt) {
    const fs::path file = ScratchPath("no_such_folder") / "shot.png";
    std::string error;
    EXPECT_FALSE(OffscreenRenderer::Capture(engine, file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

// A screenshot's name comes from outside: a link there (a dangling one would have its target
// created) or a FIFO (it would hold the program up) is an error naming it, and nothing is written.
TEST_F(OffscreenRendererTest, ALinkOrFifoWhereTheFileGoesIsAnErrorAndNothingIsWritten) {
    const fs::path target = ScratchPath("target.png");
    fs::remove(target);
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"a dangling link", [&](const fs::path& at) { fs::create_symlink(target, at); }},
        {"a FIFO", [](const fs::path& at) { ::mkfifo(at.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        const fs::path file = ScratchPath("planted.png");
        fs::remove(file);
        c.plant(file);
        std::string error;
        EXPECT_FALSE(OffscreenRenderer::Capture(engine, file, &error)) << c.what;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(fs::exists(target)) << c.what;
        fs::remove(file);
    }
}

}  // namespace

// --- text: a label fitted to its rect -------------------------------------------------------

struct FitCase {
    const char* name;
    Text::Fit fit;
    const char* text;
    glm::vec2 box;
    bool fitsWidth;  // every line within the rect's width
    int fewestLines;
    bool shrinks;  // drawn below its 40-pixel size
};
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class TextFitTest : public OffscreenRendererTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, TakesTheLinesAndSizeItsFitAllows) {
    const FitCase& c = GetParam();
    auto* text = InCanvas(c.box)->AddComponent<Text>();
    text->text = c.text;
    text->fontSize = 40;
    text->minFontSize = 10;
    text->fit = c.fit;
    std::string error;
    const auto labels = OffscreenRenderer::FitLabels(engine, &error);
    ASSERT_TRUE(labels) << error;
    ASSERT_EQ(labels->size(), 1u);
    const FittedLabel& label = labels->front();
    EXPECT_EQ(label.drawn.x <= label.box.x, c.fitsWidth) << label.drawn.x << " in " << label.box.x;
    EXPECT_GE(label.lines, c.fewestLines);
    EXPECT_EQ(label.fontSize < 40, c.shrinks) << label.fontSize;
    if (c.shrinks) {
        EXPECT_TRUE(label.Fits());
    }
}

// At 40 pixels "one two three four" is about 330 wide, a line of it about 50 high.
INSTANTIATE_TEST_SUITE_P(
    Offscreen, TextFitTest,
    ::testing::Values(
        FitCase{"NoneOverflows", Text::Fit::None, "one two three four", {150, 190}, false, 1, false},
        FitCase{"WrapBreaksAtSpaces", Text::Fit::Wrap, "one two three four", {150, 190}, true, 3, false},
        FitCase{"WrapKeepsALongWordWhole", Text::Fit::Wrap, "unbreakableword", {100, 190}, false, 1, false},
        FitCase{"ShrinkKeepsOneLine", Text::Fit::Shrink, "one two three four", {150, 190}, true, 1, true},
        FitCase{"ShrinkLeavesAFittingLabel", Text::Fit::Shrink, "one", {150, 60}, true, 1, false},
        FitCase{"ShrinkFitsTheHeight", Text::Fit::Shrink, "one", {150, 30}, true, 1, true},
        FitCase{
            "WrapThenShrink", Text::Fit::WrapThenShrink, "one two three four", {150, 100}, true, 2, true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(OffscreenRendererTest, AShrinkingLabelStopsAtItsSmallestSize) {
    auto* text = InCanvas({40, 40})->AddComponent<Text>();
    text->text = "a far longer label than fits";
    text->fontSize = 40;
    text->minFontSize = 16;
    text->fit = Text::Fit::WrapThenShrink;
    std::string error;
    const auto labels = OffscreenRenderer::FitLabels(engine, &error);
    ASSERT_TRUE(labels) << error;
    EXPECT_FLOAT_EQ(labels->front().fontSize, 16);
}

// --- pictures: a sliced picture keeps its corners at any length -----------------------------

TEST_F(OffscreenRendererTest, ASlicedPillKeepsRoundEndsWhereAStretchedOneWouldFlatten) {
    GameObject* pill = InCanvas({180, 60});
    auto* image = pill->AddComponent<Image>();
    image->picture = "kit_pill";
    image->color = kGreen;
    image->sliceBorder = 30;
    const PngImage image2 = Capture();
    auto green = [&](int x, int y) { return ((image2.At(x, y) >> 8) & 0xFF) > 100; };
    // The pill spans x 10..190, y 70..130; its face's round ends have the height's radius.
    EXPECT_TRUE(green(100, 76)) << "the straight top edge";
    EXPECT_TRUE(green(14, 100)) << "the middle of the left end reaches out";
    EXPECT_FALSE(green(13, 73)) << "the left end's corner is round";
    EXPECT_TRUE(green(40, 76)) << "near the top, the left end's curve is done a height's radius in";
}
