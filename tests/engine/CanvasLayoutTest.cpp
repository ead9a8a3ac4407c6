/*
 * Sets fixed screen sizes and compares canvas scaling and rect layout with numbers worked out by
 * hand. The parameterised tests read the scale factor and the size in units straight from a new
 * canvas. The layout tests build a camera, a canvas and images, then read pixel rectangles back
 * through the kit. In both, the screen size goes in before the canvas is made, and the expected
 * pixels are canvas units times the scale factor.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"

using namespace engine;

struct ScalerCase {
    glm::ivec2 screen;
    float match;
    float scaleFactor;
    glm::vec2 canvasSize;
};

class CanvasScalerTest : public EngineFixture, public ::testing::WithParamInterface<ScalerCase> {};

// A match of 0 scales by width and 1 by height, against a reference of 1080 by 1920. On a 1080 by
// 2400 screen, match 1 gives 2400 / 1920 = 1.25, so the canvas is 1080 / 1.25 = 864 units wide and
// 1920 high.
TEST_P(CanvasScalerTest, TheMatchWeightPicksTheSideThatKeepsItsReferenceLength) {
    const ScalerCase& c = GetParam();
    headless.SetScreenSize(c.screen);
    const auto* canvas = kit::MakeCanvas("Canvas", c.match)->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scaleFactor, 1e-5);
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(ReferenceResolution1080x1920, CanvasScalerTest,
                         ::testing::Values(ScalerCase{{1080, 1920}, 0, 1, {1080, 1920}},
                                           ScalerCase{{1080, 1920}, 1, 1, {1080, 1920}},
                                           ScalerCase{{1080, 2400}, 0, 1, {1080, 2400}},
                                           ScalerCase{{1080, 2400}, 1, 1.25f, {864, 1920}},
                                           ScalerCase{{720, 1280}, 0, 2 / 3.0f, {1080, 1920}},
                                           ScalerCase{{1440, 3200}, 0, 4 / 3.0f, {1080, 2400}},
                                           ScalerCase{{1440, 3200}, 1, 5 / 3.0f, {864, 1920}}));

// Rect layout against pixel rects: the draw list is what both the renderers and the pointer see.
class RectLayoutTest : public EngineFixture {
protected:
    void Use(glm::ivec2 screen, float match) {
        headless.SetScreenSize(screen);
        kit::MakeCamera();
        canvas = kit::MakeCanvas("Canvas", match);
    }
    // Pixel rects have their origin at the top left with y growing downwards, while anchors and
    // positions count y upwards, so a top anchor gives a small y here. The tolerance of 0.05
    // pixels absorbs float rounding, and the name tells which element failed.
    void ExpectRect(const GameObject& object, glm::vec2 min, glm::vec2 max) {
        const kit::ScreenRect rect = kit::ScreenRectOf(engine.world, object);
        EXPECT_NEAR(rect.min.x, min.x, 0.05) << object.name;
        EXPECT_NEAR(rect.min.y, min.y, 0.05) << object.name;
        EXPECT_NEAR(rect.max.x, max.x, 0.05) << object.name;
        EXPECT_NEAR(rect.max.y, max.y, 0.05) << object.name;
    }
    GameObject* canvas = nullptr;
};

TEST_F(RectLayoutTest, AStretchedElementCoversTheScreenLessItsInsets) {
    Use({1080, 2400}, 1);  // 1.25 pixels a unit
    GameObject* full = kit::MakeScrim("Full", *canvas);
    // With stretched anchors the size is added to the parent's, so -80 and -160 leave 40 and 80
    // units free on each side of the centred element. At 1.25 pixels a unit that is 50 and 100
    // pixels.
    GameObject* inset =
        kit::MakeImage("Inset", *canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-80, -160}});
    ExpectRect(*full, {0, 0}, {1080, 2400});
    ExpectRect(*inset, {50, 100}, {1030, 2300});
}

TEST_F(RectLayoutTest, CornerAnchorsKeepElementsAtTheirCornersOnEveryScreen) {
    for (const auto& [screen, match, scale] :
         {std::tuple{glm::ivec2(1080, 1920), 0.0f, 1.0f}, std::tuple{glm::ivec2(1080, 2400), 1.0f, 1.25f},
          std::tuple{glm::ivec2(720, 1280), 0.0f, 2 / 3.0f}}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y << " match " << match);
        Use(screen, match);
        // The pivot is the element's own top right corner, so the offset is the gap to the
        // screen's corner: at scale 1.25 the right edge is 25 pixels in and the left edge 275.
        GameObject* topRight = kit::MakeImage("TopRight", *canvas,
                                              {.anchorMin = {1, 1},
                                               .anchorMax = {1, 1},
                                               .pivot = {1, 1},
                                               .size = {200, 100},
                                               .position = {-20, -30}});
        GameObject* bottomLeft = kit::MakeImage("BottomLeft", *canvas,
                                                {.anchorMin = {0, 0},
                                                 .anchorMax = {0, 0},
                                                 .pivot = {0, 0},
                                                 .size = {160, 120},
                                                 .position = {40, 10}});
        // A child centred in its parent, which is itself stretched along the bottom edge.
        GameObject* bar = kit::MakeImage(
            "Bar", *canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 300}});
        // Centred in a bar 300 units high, a 100 unit child spans 100 to 200 units above the
        // screen's bottom edge.
        GameObject* inBar = kit::MakeImage("InBar", *bar, {.size = {100, 100}});
        const glm::vec2 px(screen);
        ExpectRect(*topRight, {px.x - 220 * scale, 30 * scale}, {px.x - 20 * scale, 130 * scale});
        ExpectRect(*bottomLeft, {40 * scale, px.y - 130 * scale}, {200 * scale, px.y - 10 * scale});
        ExpectRect(*bar, {0, px.y - 300 * scale}, {px.x, px.y});
        ExpectRect(*inBar, {px.x / 2 - 50 * scale, px.y - 200 * scale},
                   {px.x / 2 + 50 * scale, px.y - 100 * scale});
        // The next turn makes its own camera and canvas, so those of this screen must go first.
        engine.world.DestroyAll(false);
    }
}
