// The demo scene drawn offscreen at 1080 x 1920, against the images in tests/data/golden.
// After a deliberate change of the look, rewrite them with (see tests/data/golden/README.md)
//   LEXO_UPDATE_GOLDEN=1 ./build/lexorama_tests --gtest_filter='Golden*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/PngImage.h"
#include "engine/sdl/SdlTestSupport.h"
#include "scenes/DemoTrace.h"
#include "scenes/SceneList.h"

using namespace engine;

namespace {

constexpr int kTolerance = 8;        // per colour channel
// At 1080 x 1920 there are 2,073,600 pixels, so up to 10,368 of them may miss the tolerance before
// the test fails.
constexpr double kLeastShare = 0.995;  // of the pixels within the tolerance

struct GoldenCase {
    const char* name;
    // Runs once the scene is loaded and has had three frames; whatever state it leaves the engine
    // in is what gets captured.
    void (*play)(Engine& engine, HeadlessBackend& input);
};

// Needs the scene loaded, since it looks the tile up by name and goes through the main camera.
glm::vec2 TileOnScreen(int tile) {
    GameObject* object = GameObject::Find("Tile" + std::to_string(tile));
    return Camera::Main()->WorldToScreenPoint(object->transform.Position());
}

void Idle(Engine&, HeadlessBackend&) {}

// Queues no Up, so the pointer is still held when the image is taken. Each event gets its own
// Step, which puts the moves in separate frames.
void TraceThreeTiles(Engine& engine, HeadlessBackend& input) {
    input.QueuePointer({PointerEvent::Phase::Down, TileOnScreen(0)});
    engine.Step();
    for (int tile : {1, 2}) {
        input.QueuePointer({PointerEvent::Phase::Move, TileOnScreen(tile)});
        engine.Step();
    }
    // Ends halfway between the centres of tiles 3 and 4.
    input.QueuePointer({PointerEvent::Phase::Move, 0.5f * (TileOnScreen(3) + TileOnScreen(4))});
    engine.Step();
}

void OpenPause(Engine& engine, HeadlessBackend&) {
    GameObject::Find("Demo")->GetComponent<scenes::DemoTrace>()->OpenPause();
    engine.RunFrames(30);  // the card's spring settles
}

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

// Images of different sizes score 0 before any pixel is read, so one loop over a's size serves
// both.
double ShareWithin(const PngImage& a, const PngImage& b, int tolerance) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 0;
    long within = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const std::uint32_t p = a.At(x, y), q = b.At(x, y);
            bool close = true;
            // One channel out of tolerance rules out the whole pixel: 0x10 against 0x18 passes at
            // 8, 0x19 does not. The top byte is ignored, and the int casts keep the difference
            // signed.
            for (int shift : {0, 8, 16}) close = close && std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) <= tolerance;
            within += close;
        }
    return static_cast<double>(within) / (static_cast<double>(a.Width()) * a.Height());
}

class DemoSceneImageTest : public ::testing::TestWithParam<GoldenCase> {
protected:
    DemoSceneImageTest() : engine(std::make_unique<HeadlessBackend>(glm::ivec2{1080, 1920})) {}
    // gtest calls this before the fixture's members are destroyed, so the objects go while the
    // engine still exists.
    void TearDown() override { engine.world.DestroyAll(false); }
    Engine engine;
};

TEST_P(DemoSceneImageTest, LooksAsItsGoldenImage) {
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadScene("Demo");
    engine.RunFrames(3);
    GetParam().play(engine, *engine.BackendAs<HeadlessBackend>());

    // The size in the name is fixed text and has to match the fixture's screen.
    const std::string file = std::string(GetParam().name) + "_1080x1920.png";
    const std::filesystem::path golden = std::filesystem::path(LEXO_TEST_DATA_DIR) / "golden" / file;
    const std::filesystem::path actual = ScratchPath(file);
    std::string error;
    ASSERT_TRUE(OffscreenRenderer::Capture(engine, actual, &error)) << error;
    // Only the exact value "1" rewrites. The golden file is replaced after a successful capture,
    // and the skip leaves the test before any comparison.
    if (const char* update = std::getenv("LEXO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(actual);
        GTEST_SKIP() << "rewrote " << golden;
    }
    const auto expected = PngImage::Load(golden, &error);
    ASSERT_TRUE(expected) << error << " (LEXO_UPDATE_GOLDEN=1 makes it)";
    const auto drawn = PngImage::Load(actual, &error);
    ASSERT_TRUE(drawn) << error;
    const double share = ShareWithin(*drawn, *expected, kTolerance);
    EXPECT_GE(share, kLeastShare) << "compare " << actual << " with " << golden;
    // EXPECT_GE does not end the test, hence the second check: a failing image stays on disk for
    // comparison.
    if (share >= kLeastShare) std::filesystem::remove(actual);
}

// Each name serves as both test suffix and file name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Golden, DemoSceneImageTest,
                         ::testing::Values(GoldenCase{"demo", Idle}, GoldenCase{"demo_trace", TraceThreeTiles},
                                           GoldenCase{"demo_paused", OpenPause}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
