// The window backend, opened through SDL's offscreen video driver (no display needed), and its
// factory's answers when no window can be had.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlBackend.h"
#include "scenes/SceneList.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A window of SDL's offscreen video driver, drawn by SDL's software renderer: the GL stack
// stays unloaded (and so do its drivers' leaks, which the sanitizer build would report).
std::unique_ptr<SdlBackend> OffscreenWindow(std::string* error, SdlBackendConfig config = {}) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
    ScopedEnv framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
    config.windowSize = {540, 960};
    return SdlBackend::Create(config, error);
}

TEST(SdlBackendTest, WithNoDisplayTheFactoryGivesNullAndTheReason) {
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    std::string error;
    EXPECT_EQ(SdlBackend::Create({}, &error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

TEST(SdlBackendTest, AMissingFontFailsTheFactoryNamingTheFile) {
    const fs::path folder = ScratchPath("assets");
    fs::remove_all(folder);
    fs::create_directories(folder / "fonts");
    Resources::SetAssetsFolder(folder);
    std::string error;
    const auto backend = OffscreenWindow(&error);
    Resources::SetAssetsFolder(LEXO_ASSETS_DIR);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find((folder / "fonts" / "Quicksand-Bold.ttf").string()), std::string::npos) << error;
    fs::remove_all(folder);
}

TEST(SdlBackendTest, AWindowRunsTheDemoAtItsDrawableSize) {
    std::string error;
    auto backend = OffscreenWindow(&error);
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    Engine engine(std::move(backend));
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadScene("Demo");
    engine.RunFrames(3);
    EXPECT_EQ(engine.GetBackend().ScreenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(engine.scenes.ActiveName(), "Demo");
    EXPECT_FALSE(engine.GetBackend().IsHeadless());
    engine.world.DestroyAll(false);
}

// Without a GPU device the window draws with SDL's software renderer into the window's own
// surface: no GL library is loaded, not even for the texture SDL would stand in for that surface.
TEST(SdlBackendTest, WithoutAGpuDeviceTheWindowDrawsInSoftwareAndLoadsNoGl) {
    if (std::getenv("SDL_RENDER_DRIVER")) GTEST_SKIP() << "SDL_RENDER_DRIVER names a render driver";
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const fs::path devices = ScratchPath("devices");
    fs::remove_all(devices);
    fs::create_directories(devices / "dri");
    std::ofstream(devices / "dri" / "card0");  // a display without a render node
    Debug::BeginCapture();
    std::string error;
    auto backend = SdlBackend::Create({.windowSize = {540, 960}, .devices = devices}, &error);
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    Engine engine(std::move(backend));
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadScene("Demo");
    engine.RunFrames(2);
    EXPECT_TRUE(Debug::Contains("no GPU device in " + devices.string()));
    EXPECT_TRUE(Debug::Contains("renderer software"));
    Debug::EndCapture();
    for (const char* gl : {"libGL.so.1", "libEGL.so.1", "libGLX.so.0", "libOpenGL.so.0"})
        EXPECT_EQ(dlopen(gl, RTLD_NOW | RTLD_NOLOAD), nullptr) << gl << " is loaded";
    engine.world.DestroyAll(false);
    fs::remove_all(devices);
}

// Frames that play nothing leave SDL's audio alone (nothing to open now, nothing to drain at the
// end); the first sound opens the device and plays at once, and after BeginShutdown sounds are
// silent.
TEST(SdlBackendTest, TheSoundDeviceOpensWithTheFirstSoundAndClosesWithTheShutdown) {
    ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto backend = OffscreenWindow(&error);
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    SdlBackend& window = *backend;
    Engine engine(std::move(backend));
    engine.RunFrames(3);
    auto& audio = dynamic_cast<SdlAudio&>(window.Audio());
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no sound played: SDL's audio is not started";

    AudioClip click;
    click.name = "click";
    click.samples.assign(4410, 1000);
    audio.PlayOneShot(click, 1, AudioOutput::Channel::Sound);
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.BusyChannels(), 1) << "the first sound plays as it is asked for";
    engine.RunFrames(1);

    window.BeginShutdown();
    EXPECT_FALSE(audio.IsOpen());
    audio.PlayOneShot(click, 1, AudioOutput::Channel::Sound);
    EXPECT_EQ(audio.BusyChannels(), 0);
}

// The frame rate's pace is kept as the next frame starts: a quick frame counts as its full share,
// and the last frame of a run has nothing to wait for.
TEST(SdlBackendTest, AQuickFrameCountsAsItsShareOfTheFrameRate) {
    std::string error;
    auto backend = OffscreenWindow(&error, {.targetFrameRate = 20});
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    EXPECT_FLOAT_EQ(backend->FrameSeconds(), 0.05f);
}

TEST(SdlBackendTest, AStalledFrameCountsAsATenthOfASecond) {
    std::string error;
    auto backend = OffscreenWindow(&error);
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    backend->FrameSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FLOAT_EQ(backend->FrameSeconds(), 0.1f);
}

TEST(SdlBackendTest, LinksGoToThePlatformsOpenerExactlyAsAskedOrAreLogged) {
    std::string error;
    auto backend = OffscreenWindow(&error);
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    Debug::BeginCapture();
    EXPECT_FALSE(backend->OpenLink("market://details?id=com.example"));
    EXPECT_TRUE(Debug::Contains("Link not opened"));
    EXPECT_TRUE(Debug::Contains("market://details?id=com.example"));
    Debug::EndCapture();
    std::vector<std::string> opened;
    backend.reset();
    backend = OffscreenWindow(&error, {.openLink = [&opened](const std::string& link) {
                                  opened.push_back(link);
                                  return true;
                              }});
    ASSERT_TRUE(backend) << error;
    EXPECT_TRUE(backend->OpenLink("market://search?q=pub:Lexorama+Games"));
    EXPECT_EQ(opened, std::vector<std::string>{"market://search?q=pub:Lexorama+Games"});
}

// --- the window's size: the game's part of it, and the pointer inside that part ------------

// A pixel of the whole window: SDL reads inside the viewport the game left set, so it is
// widened for the read.
Uint32 WindowPixel(SdlBackend& backend, int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(backend.Window());
    SDL_Rect game{};
    SDL_RenderGetViewport(renderer, &game);
    SDL_RenderSetViewport(renderer, nullptr);
    Uint32 argb = 0;
    const SDL_Rect at{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    SDL_RenderSetViewport(renderer, &game);
    return argb & 0xFFFFFF;
}

int ChannelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift : {0, 8, 16})
        gap = std::max(
            gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return gap;
}

struct FitCase {
    const char* name;
    glm::ivec2 window;  // points, one pixel each here
    glm::ivec2 game;    // the part the game fills, centred
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class SdlWindowFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(SdlWindowFitTest, TheGameKeepsItsAspectsAndThePointerLandsInItsPart) {
    std::string error;
    auto window = OffscreenWindow(&error);
    if (!window) GTEST_SKIP() << "no offscreen video driver: " << error;
    SdlBackend& backend = *window;
    Engine engine(std::move(window));
    GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::Hex(0xFF0000);
    std::vector<glm::ivec2> heard;
    const auto listener = Screen::SizeChanged().AddListener([&heard](glm::ivec2 size) { heard.push_back(size); });
    SDL_SetWindowSize(backend.Window(), GetParam().window.x, GetParam().window.y);
    engine.Step();
    Screen::SizeChanged().RemoveListener(listener);
    ASSERT_EQ(backend.WindowPixels(), GetParam().window);
    EXPECT_EQ(backend.ScreenSize(), GetParam().game);
    const bool resized = GetParam().game != glm::ivec2(540, 960);
    EXPECT_EQ(heard, resized ? std::vector<glm::ivec2>{GetParam().game} : std::vector<glm::ivec2>{});
    // The game's background fills its part; without a gradient the bars beside it show the
    // camera's colour too, never black.
    const glm::ivec2 corner = (GetParam().window - GetParam().game) / 2;
    EXPECT_EQ(WindowPixel(backend, corner.x, corner.y), 0xFF0000u);
    EXPECT_EQ(WindowPixel(backend, GetParam().window.x / 2, GetParam().window.y / 2), 0xFF0000u);
    if (corner.x > 0) {
        EXPECT_EQ(WindowPixel(backend, corner.x - 1, GetParam().window.y / 2), 0xFF0000u)
            << "the bar at the left";
    }
    if (corner.y > 0) {
        EXPECT_EQ(WindowPixel(backend, GetParam().window.x / 2, corner.y - 1), 0xFF0000u)
            << "the bar at the top";
    }
    // A click at the window's centre is at the game's centre.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button = {.type = SDL_MOUSEBUTTONDOWN, .windowID = SDL_GetWindowID(backend.Window()), .which = 0,
                    .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .clicks = 1,
                    .x = GetParam().window.x / 2, .y = GetParam().window.y / 2};
    SDL_PushEvent(&click);
    engine.Step();
    EXPECT_EQ(glm::ivec2(engine.input.position), GetParam().game / 2);
    engine.world.DestroyAll(false);
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlWindowFitTest,
                         ::testing::Values(FitCase{"Portrait", {540, 960}, {540, 960}},
                                           FitCase{"Narrower", {432, 960}, {432, 960}},
                                           FitCase{"Taller", {540, 1200}, {540, 1200}},
                                           FitCase{"WiderThanThreeByFour", {1200, 960}, {720, 960}},
                                           FitCase{"TallerThanNineByTwenty", {432, 1200}, {432, 960}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window far wider than the game (16:9) or far taller: the bars carry the scene's gradient
// background on, row by row, at the colours of the game's own edge beside them.
TEST(SdlBackendTest, TheBarsShowTheScenesGradientAtItsEdgeColours) {
    for (const glm::ivec2 size : {glm::ivec2(1600, 900), glm::ivec2(400, 1400)}) {
        std::string error;
        auto window = OffscreenWindow(&error);
        if (!window) GTEST_SKIP() << "no offscreen video driver: " << error;
        SdlBackend& backend = *window;
        Engine engine(std::move(window));
        GameObject* camera = GameObject::Create("Main Camera");
        camera->transform.localPosition = {0, 0, -10};
        camera->AddComponent<Camera>()->orthographicSize = 7;
        GameObject* sky = GameObject::Create("Background");
        sky->transform.localPosition = {0, 0, 20};
        sky->AddComponent<RectTransform>()->SetSizeDelta({24, 36});
        auto* gradient = sky->AddComponent<Gradient>();
        gradient->top = Color::Hex(0x2040F0);
        gradient->bottom = Color::Hex(0xF0A020);
        SDL_SetWindowSize(backend.Window(), size.x, size.y);
        engine.Step();
        engine.Step();
        const glm::ivec2 game = backend.ScreenSize();
        const glm::ivec2 corner = (size - game) / 2;
        for (const float at : {0.05f, 0.5f, 0.95f}) {
            if (corner.x > 0) {  // bars left and right: the edge column of the game at the same row
                const int y = static_cast<int>(static_cast<float>(size.y) * at);
                const Uint32 edge = WindowPixel(backend, corner.x, y);
                for (const int x : {0, corner.x - 1, size.x - 1}) {
                    const Uint32 bar = WindowPixel(backend, x, y);
                    EXPECT_NE(bar, 0u) << size.x << "x" << size.y << " at " << x << "," << y;
                    EXPECT_LE(ChannelGap(bar, edge), 3) << std::hex << bar << " beside " << edge;
                }
            } else {  // bars above and below: they carry the gradient on past the game's edge rows
                const int x = static_cast<int>(static_cast<float>(size.x) * at);
                const Uint32 top = WindowPixel(backend, x, corner.y),
                             above = WindowPixel(backend, x, corner.y - 1);
                const Uint32 foot = WindowPixel(backend, x, corner.y + game.y - 1);
                const Uint32 below = WindowPixel(backend, x, corner.y + game.y);
                EXPECT_NE(above, 0u);
                EXPECT_NE(below, 0u);
                EXPECT_LE(ChannelGap(above, top), 3) << std::hex << above << " above " << top;
                EXPECT_LE(ChannelGap(below, foot), 3) << std::hex << below << " below " << foot;
            }
        }
        engine.world.DestroyAll(false);
    }
}

TEST(SdlBackendTest, TheWheelReachesTheEngineAsNotches) {
    std::string error;
    auto window = OffscreenWindow(&error);
    if (!window) GTEST_SKIP() << "no offscreen video driver: " << error;
    SdlBackend& backend = *window;
    Engine engine(std::move(window));
    for (const auto& [direction, notches] :
         {std::pair{SDL_MOUSEWHEEL_NORMAL, -2.0f}, std::pair{SDL_MOUSEWHEEL_FLIPPED, 2.0f}}) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel = {.type = SDL_MOUSEWHEEL, .windowID = SDL_GetWindowID(backend.Window()), .which = 0, .x = 0,
                       .y = -2, .direction = static_cast<Uint32>(direction), .preciseX = 0, .preciseY = -2};
        SDL_PushEvent(&wheel);
        backend.PollEvents(engine);
        EXPECT_FLOAT_EQ(engine.input.wheel, notches) << direction;
        engine.input.BeginFrame();
    }
}

}  // namespace
