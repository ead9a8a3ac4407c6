// The window backend, opened through SDL's offscreen video driver (no display needed), and its
// factory's answers when no window can be had.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Debug.h"
#include "engine/sdl/SdlTestSupport.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "scenes/SceneList.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A window of SDL's offscreen video driver, drawn by SDL's software renderer: the GL stack
// stays unloaded (and so do its drivers' leaks, which the sanitizer build would report).
std::unique_ptr<SdlBackend> OffscreenWindow(std::string* error) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
    ScopedEnv framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
    return SdlBackend::Create({.windowSize = {540, 960}}, error);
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
    SdlRenderer::SetAssetsFolder(folder);
    std::string error;
    const auto backend = OffscreenWindow(&error);
    SdlRenderer::SetAssetsFolder(LEXO_ASSETS_DIR);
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

TEST(SdlBackendTest, AStalledFrameCountsAsATenthOfASecond) {
    std::string error;
    auto backend = OffscreenWindow(&error);
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    backend->FrameSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FLOAT_EQ(backend->FrameSeconds(), 0.1f);
}

TEST(SdlBackendTest, OnlyWebLinksAreOpened) {
    std::string error;
    auto backend = OffscreenWindow(&error);
    if (!backend) GTEST_SKIP() << "no offscreen video driver: " << error;
    Debug::BeginCapture();
    backend->OpenLink("market://details?id=com.example");
    EXPECT_TRUE(Debug::Contains("Link not opened"));
    EXPECT_TRUE(Debug::Contains("market://details?id=com.example"));
    Debug::EndCapture();
}

}  // namespace
