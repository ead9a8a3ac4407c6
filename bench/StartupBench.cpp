// Cold starts as whole processes, several samples each, interleaved with plain SDL programs
// (tools/barewindow) doing the least the same start needs. ratio = game / plain.
//   Offscreen: `lexorama --headless --scene S --frames 1 --screenshot F` beside bare_frame drawing
//   the items the scene's first frame shows (FirstFrame: the same SVG files rasterised with the
//   same SDL2_image call at the sizes shown, the same labels at their pixel sizes, shapes as flat
//   rects) into a PNG the same way. The plain program opens no store and loads no level or sound.
//   Window: `lexorama --frames 1` (sound through SDL's dummy driver, a fresh data folder each run)
//   to its first presented frame and to its exit, and its peak memory, beside bare_window (which
//   opens SDL's first accelerated renderer and only clears); the game draws with the renderer it
//   picks for the machine. And the game on SDL's GL renderer, to its exit, beside
//   `bare_frame --window` drawing the splash's first frame in the same window with the same
//   renderer. Needs a display: `make bench` runs under xvfb-run when DISPLAY is unset; without one
//   these say so.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FirstFrame.h"
#include "ProcessRun.h"
#include "SideBySide.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr int kSamples = 9;  // whole processes vary by several per cent from run to run; the median of 9 holds still

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("lexo-bench-" + std::to_string(getpid()) + "-" + name);
}

void OffscreenStart(benchmark::State& state, const std::string& scene) {
    const FirstFrame frame = FirstFrame::Of(scene);
    const std::filesystem::path data = Scratch("data"), shot = Scratch("shot.png"), items = Scratch("items.txt");
    std::ofstream(items) << frame.items;
    SideBySide compare;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const ProcessRun game = ProcessRun::Run({LEXO_PROGRAM, "--headless", "--scene", scene, "--frames", "1",
                                                 "--screenshot", shot.string(), "--data-dir", data.string()});
        const ProcessRun plain =
            ProcessRun::Run({LEXO_BARE_FRAME, shot.string(), engine::SdlRenderer::FontFile().string(), items.string()});
        if (game.exitCode != 0 || plain.exitCode != 0) return state.SkipWithError("a start-up run failed");
        compare.Add(game.toExit, plain.toExit);
        state.SetIterationTime(game.toExit);
    }
    compare.Report(state, "ms", 1e3);
    state.counters["pictures"] = frame.pictures;
    state.counters["shapes"] = frame.shapes;
    state.counters["labels"] = frame.labels;
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    std::filesystem::remove(items);
}

void BM_ColdStartOffscreenSplash_vs_PlainSdlFrame(benchmark::State& state) { OffscreenStart(state, "Splash"); }
BENCHMARK(BM_ColdStartOffscreenSplash_vs_PlainSdlFrame)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartOffscreenPlay_vs_PlainSdlFrame(benchmark::State& state) { OffscreenStart(state, "GamePlay"); }
BENCHMARK(BM_ColdStartOffscreenPlay_vs_PlainSdlFrame)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

// Window runs: the game to its first presented frame and to its exit, beside the bare window
// (which presents once and quits); memory is each process's peak resident set.
struct WindowSamples {
    SideBySide firstFrame, exit, memory;
};

const char* kNoDisplay = "no display (DISPLAY is not set): window start-up figures skipped; install xvfb for make bench";

// The game's window start into the splash, on a fresh data folder, with the renderer it picks
// for this machine (SDL's software renderer when there is no GPU device), or with SDL's GL one.
ProcessRun GameWindowRun(const std::filesystem::path& data, bool gl = false) {
    std::filesystem::remove_all(data);
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    if (gl) env.push_back("SDL_RENDER_DRIVER=opengl");
    return ProcessRun::Run({LEXO_PROGRAM, "--frames", "1", "--verbose", "--data-dir", data.string()},
                           "first frame presented", env);
}

void WindowStart(benchmark::State& state, SideBySide WindowSamples::*figure, const char* unit, double scale) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError(kNoDisplay);
    const std::filesystem::path data = Scratch("window");
    WindowSamples samples;
    for (auto _ : state) {
        const ProcessRun game = GameWindowRun(data);
        const ProcessRun plain = ProcessRun::Run({LEXO_BARE_WINDOW}, "first frame presented");
        if (game.exitCode != 0 || plain.exitCode != 0 || game.toMarker < 0 || plain.toMarker < 0)
            return state.SkipWithError("a window run failed");
        samples.firstFrame.Add(game.toMarker, plain.toMarker);
        samples.exit.Add(game.toExit, plain.toExit);
        samples.memory.Add(game.peakMiB, plain.peakMiB);
        state.SetIterationTime(figure == &WindowSamples::firstFrame ? game.toMarker : game.toExit);
    }
    (samples.*figure).Report(state, unit, scale);
    std::filesystem::remove_all(data);
}

void BM_WindowStartToFirstFrame_vs_BareWindow(benchmark::State& state) {
    WindowStart(state, &WindowSamples::firstFrame, "ms", 1e3);
}
BENCHMARK(BM_WindowStartToFirstFrame_vs_BareWindow)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowStartToExit_vs_BareWindow(benchmark::State& state) {
    WindowStart(state, &WindowSamples::exit, "ms", 1e3);
}
BENCHMARK(BM_WindowStartToExit_vs_BareWindow)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowPeakMemory_vs_BareWindow(benchmark::State& state) {
    WindowStart(state, &WindowSamples::memory, "peak_MiB", 1);
}
BENCHMARK(BM_WindowPeakMemory_vs_BareWindow)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game drawing with SDL's GL renderer (as it does on a machine with a GPU), start to exit,
// beside a plain program drawing the same first frame in the same window with the same renderer,
// as the offscreen starts are compared: what the GL driver spends on any first draw (a software
// one compiles its programs then) is on both sides. first_frame_ratio: the same to the first present;
// bare_window_ratio: the same start to exit beside bare_window.
void BM_GlWindowStartToExit_vs_BareWindowDrawingTheFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError(kNoDisplay);
    const FirstFrame frame = FirstFrame::Of("Splash", {540, 960});
    const std::filesystem::path data = Scratch("window-frame"), items = Scratch("window-items.txt");
    std::ofstream(items) << frame.items;
    SideBySide exit, firstFrame, bareWindow;
    for (auto _ : state) {
        const ProcessRun game = GameWindowRun(data, true);
        const ProcessRun plain = ProcessRun::Run(
            {LEXO_BARE_FRAME, "--window", engine::SdlRenderer::FontFile().string(), items.string()}, "first frame presented");
        const ProcessRun bare = ProcessRun::Run({LEXO_BARE_WINDOW}, "first frame presented");
        if (game.exitCode != 0 || plain.exitCode != 0 || bare.exitCode != 0 || game.toMarker < 0 || plain.toMarker < 0)
            return state.SkipWithError("a window run failed");
        exit.Add(game.toExit, plain.toExit);
        firstFrame.Add(game.toMarker, plain.toMarker);
        bareWindow.Add(game.toExit, bare.toExit);
        state.SetIterationTime(game.toExit);
    }
    exit.Report(state, "ms", 1e3);
    state.counters["first_frame_ratio"] = firstFrame.Ratio();
    state.counters["bare_window_ratio"] = bareWindow.Ratio();
    state.counters["pictures"] = frame.pictures;
    state.counters["shapes"] = frame.shapes;
    state.counters["labels"] = frame.labels;
    std::filesystem::remove_all(data);
    std::filesystem::remove(items);
}
BENCHMARK(BM_GlWindowStartToExit_vs_BareWindowDrawingTheFrame)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
