// A headless window of a shape the game is not laid out for, through the driver as a script
// resizes it: the engine's screen is the fitted part of the window, and a screenshot is the
// window as a player sees it, the game at its place and the scene's own sky in the bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Screen.h"
#include "engine/sdl/PngImage.h"
#include "support/DriverSolver.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

struct ShapeCase {
    const char* name;
    const char* scene;
    glm::ivec2 window;
    glm::ivec2 screen;  // the game's part of the window
    glm::ivec2 at;      // its top-left corner there
};
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

int ChannelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16})
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
    return gap;
}

// Whether each channel of argb lies between the gradient's ends: a colour of that sky.
bool OfTheSky(std::uint32_t argb, const engine::Gradient& sky) {
    const float ends[2][3] = {{sky.top.r, sky.top.g, sky.top.b}, {sky.bottom.r, sky.bottom.g, sky.bottom.b}};
    for (int channel = 0; channel < 3; ++channel) {
        const float value = static_cast<float>((argb >> (16 - 8 * channel)) & 0xFF) / 255;
        const auto [low, high] = std::minmax(ends[0][channel], ends[1][channel]);
        if (value < low - 0.01f || value > high + 0.01f) return false;
    }
    return true;
}

class WindowShapeTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    WindowShapeTest() : session(data.Path()) {
        if (std::string(GetParam().scene) != "GamePlay") {
            session.engine.scenes.LoadScene(GetParam().scene);
            Send({{"cmd", "step"}, {"frames", 90}});  // the swap and the scene's fade-in
        }
    }
    json Send(const json& command) { return session.solver.Send(command); }
    json Resize(glm::ivec2 window) {
        return Send({{"cmd", "device"}, {"width", window.x}, {"height", window.y}});
    }
    engine::PngImage Shoot(const std::string& name) {
        const json answer = Send({{"cmd", "screenshot"}, {"path", (pictures / name).string()}});
        EXPECT_EQ(answer["ok"], true) << answer;
        std::string error;
        auto image = engine::PngImage::Load(pictures / name, &error);
        EXPECT_TRUE(image) << error;
        return image ? *image : engine::PngImage();
    }

    ScratchFolder data, pictures;
    DriverSession session;
};

TEST_P(WindowShapeTest, TheScreenIsTheFittedPartAndTheScreenshotShowsTheWindowWithItsBars) {
    const ShapeCase& c = GetParam();
    const json resized = Resize(c.window);
    EXPECT_EQ(resized["window"], json::array({c.window.x, c.window.y}));
    EXPECT_EQ(resized["screen"], json::array({c.screen.x, c.screen.y}));
    EXPECT_EQ(resized["at"], json::array({c.at.x, c.at.y}));
    EXPECT_EQ(engine::Screen::Size(), glm::vec2(c.screen));
    Send({{"cmd", "step"}, {"frames", 30}});
    const engine::PngImage window = Shoot("window.png");
    ASSERT_EQ(glm::ivec2(window.Width(), window.Height()), c.window);

    // The same frame with the window at the game's own size: no bars, the same screen, no resize.
    Resize(c.screen);
    const engine::PngImage alone = Shoot("alone.png");
    ASSERT_EQ(glm::ivec2(alone.Width(), alone.Height()), c.screen);
    // Near, not equal: the software renderer's smoothed edges land a shade apart at a few pixels
    // when the surface around the game is larger.
    int differing = 0, widest = 0;
    for (int y = 0; y < c.screen.y; ++y)
        for (int x = 0; x < c.screen.x; ++x) {
            const int gap = ChannelGap(window.At(c.at.x + x, c.at.y + y), alone.At(x, y));
            differing += gap > 2;
            widest = std::max(widest, gap);
        }
    EXPECT_LT(differing, c.screen.x * c.screen.y / 1000) << "pixels unlike the game drawn alone";
    EXPECT_LE(widest, 12);

    const auto* sky = engine::GameObject::Find("Background")->GetComponent<engine::Gradient>();
    ASSERT_NE(sky, nullptr);
    const int bar = c.at.x > 0 ? c.at.x : c.at.y;
    ASSERT_GT(bar, 0);
    for (int step = 0; step < 8; ++step) {
        // Both bars at one point along them: beside the game (wide) or above and below it (tall).
        const int along = (c.at.x > 0 ? c.window.y : c.window.x) * step / 8;
        const glm::ivec2 first = c.at.x > 0 ? glm::ivec2(bar / 2, along) : glm::ivec2(along, bar / 2);
        const glm::ivec2 second = c.at.x > 0 ? glm::ivec2(c.window.x - 1 - bar / 2, along)
                                             : glm::ivec2(along, c.window.y - 1 - bar / 2);
        for (const glm::ivec2 at : {first, second}) {
            const std::uint32_t pixel = window.At(at.x, at.y);
            EXPECT_NE(pixel & 0xFFFFFF, 0u) << "black at " << at.x << "," << at.y;
            EXPECT_TRUE(OfTheSky(pixel, *sky))
                << std::hex << pixel << std::dec << " at " << at.x << "," << at.y << ", not of the sky";
        }
        if (c.at.x > 0) {
            EXPECT_EQ(window.At(first.x, first.y), window.At(second.x, second.y)) << "row " << along;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WindowShapeTest,
    ::testing::Values(ShapeCase{"PlayAtSixteenByNine", "GamePlay", {1600, 900}, {675, 900}, {462, 0}},
                      ShapeCase{"PlayTallerThanNineByTwenty", "GamePlay", {600, 1500}, {600, 1333}, {0, 83}},
                      ShapeCase{"MenuAtTwentyByNine", "MenuScene", {2400, 1080}, {810, 1080}, {795, 0}},
                      ShapeCase{"MapAtSixteenByNine", "LevelSelection", {1600, 900}, {675, 900}, {462, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window within the game's aspects is all screen: the screenshot is the screen, as before.
TEST(WindowShape, AWindowWithinTheAspectsIsAllScreen) {
    ScratchFolder data, pictures;
    DriverSession session(data.Path());
    const json resized = session.solver.Send({{"cmd", "device"}, {"width", 720}, {"height", 1280}});
    EXPECT_EQ(resized["screen"], json::array({720, 1280}));
    EXPECT_EQ(resized["at"], json::array({0, 0}));
    session.solver.Send({{"cmd", "step"}, {"frames", 2}});
    const json shot =
        session.solver.Send({{"cmd", "screenshot"}, {"path", (pictures / "shot.png").string()}});
    EXPECT_EQ(shot["window"], json::array({720, 1280}));
    const auto image = engine::PngImage::Load(pictures / "shot.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(glm::ivec2(image->Width(), image->Height()), glm::ivec2(720, 1280));
}

}  // namespace
