// Start-up of the demo scene. Offscreen at 1080 x 1920: building it, its first captured frame
// with fresh caches (surface, font, pictures, shapes and labels made again), and a later frame.
// In a window: opening it and presenting the first frame, once per process (SDL loads the GL
// stack only the first time), so run it alone under a display (and /usr/bin/time for memory):
//   xvfb-run -a -s "-screen 0 1080x1920x24" /usr/bin/time -v build/lexorama_bench --benchmark_filter=WindowFirstFrame
// and compare with tools/barewindow, which prints its own time to the first frame. The offscreen process as a whole (loading, PNG writing) is
// measured with /usr/bin/time on `lexorama --headless --scene Demo --frames 1 --screenshot FILE`.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "scenes/SceneList.h"

namespace {

std::unique_ptr<engine::Engine> DemoEngine(std::unique_ptr<engine::Backend> backend =
                                               std::make_unique<engine::HeadlessBackend>(glm::ivec2{1080, 1920})) {
    auto engine = std::make_unique<engine::Engine>(std::move(backend));
    scenes::RegisterScenes(engine->scenes);
    engine->scenes.LoadScene("Demo");
    engine->Step();
    return engine;
}

const std::filesystem::path& ShotFile() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() / "lexorama_bench_shot.png";
    return file;
}

void DemoSceneBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DemoEngine());
}
BENCHMARK(DemoSceneBuild)->Unit(benchmark::kMillisecond);

void DemoFirstCapture(benchmark::State& state) {
    for (auto _ : state) {
        engine::OffscreenRenderer::Release();
        auto engine = DemoEngine();
        engine::OffscreenRenderer::Capture(*engine, ShotFile(), nullptr);
    }
}
BENCHMARK(DemoFirstCapture)->Unit(benchmark::kMillisecond);

void DemoLaterCapture(benchmark::State& state) {
    auto engine = DemoEngine();
    engine::OffscreenRenderer::Capture(*engine, ShotFile(), nullptr);
    for (auto _ : state) engine::OffscreenRenderer::Capture(*engine, ShotFile(), nullptr);
}
BENCHMARK(DemoLaterCapture)->Unit(benchmark::kMillisecond);

void WindowFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto window = engine::SdlBackend::Create({}, &error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto engine = DemoEngine(std::move(window));
        state.PauseTiming();  // closing the window and the sound device is not start-up
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(WindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
