// Cold starts as whole processes, several samples each, interleaved with plain SDL programs
// (tools/barewindow) doing the least the same start needs. ratio = game / plain, of wall time;
// beside it every figure gives each process's processor time, user and system, start to exit
// (game_cpu_ms, plain_cpu_ms, cpu_ratio). Each benchmark's label names its plain program.
//   Offscreen: `lexorama --headless --scene S --frames 1 --screenshot F` beside bare_frame drawing
//   the items the scene's first frame shows (FirstFrame: the same SVG files rasterised with the
//   same SDL2_image call at the sizes shown, the same labels at their pixel sizes, shapes as flat
//   rects) on a software renderer over a surface, without SDL's video, into a PNG the same way.
//   The plain program opens no store and loads no level or sound.
//   Window: `lexorama --frames 1` (sound through SDL's dummy driver, a fresh data folder each run)
//   to its first presented frame and to its exit, and its peak memory, beside
//   `bare_frame --window R` drawing the splash's first frame (its items at 540 x 960) in the same
//   window on the renderer R the game drew with (read from its log: SDL's software renderer on
//   the window's surface where there is no GPU device), presenting once and ending; and beside
//   bare_window R, which only clears (bare_window_ratio, bare_window_cpu_ratio). The GL figure is
//   the same with the game on SDL's GL renderer and both plain programs on opengl. Needs a
//   display: `make bench` runs under xvfb-run when DISPLAY is unset; without one these say so.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FirstFrame.h"
#include "ProcessRun.h"
#include "SideBySide.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr auto kMs = benchmark::kMillisecond;
constexpr int kSamples = 9;  // whole processes vary by several per cent from run to run; the median of 9 holds still

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("lexo-bench-" + std::to_string(getpid()) + "-" + name);
}

// "P pictures, S shapes and L labels", for the labels.
std::string Counts(const FirstFrame& frame) {
    return std::to_string(frame.pictures) + " pictures, " + std::to_string(frame.shapes) + " shapes and " +
           std::to_string(frame.labels) + " labels";
}

// The wall figure's counters and ratio, and the processor time's beside them.
void Report(benchmark::State& state, const SideBySide& wall, const SideBySide& cpu,
            const std::string& unit = "ms", double scale = 1e3) {
    cpu.Report(state, "cpu_ms", 1e3);
    wall.Report(state, unit, scale);  // its ratio stands as the benchmark's
    state.counters["cpu_ratio"] = cpu.Ratio();
}

void OffscreenStart(benchmark::State& state, const std::string& scene) {
    const FirstFrame frame = FirstFrame::Of(scene);
    const std::filesystem::path data = Scratch("data"), shot = Scratch("shot.png"), items = Scratch("items.txt");
    std::ofstream(items) << frame.items;
    SideBySide compare, cpu;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const ProcessRun game = ProcessRun::Run({LEXO_PROGRAM, "--headless", "--scene", scene, "--frames", "1",
                                                 "--screenshot", shot.string(), "--data-dir", data.string()});
        const ProcessRun plain =
            ProcessRun::Run({LEXO_BARE_FRAME, shot.string(), engine::SdlRenderer::FontFile().string(), items.string()});
        if (game.exitCode != 0 || plain.exitCode != 0) return state.SkipWithError("a start-up run failed");
        compare.Add(game.toExit, plain.toExit);
        cpu.Add(game.cpu, plain.cpu);
        state.SetIterationTime(game.toExit);
    }
    Report(state, compare, cpu);
    state.SetLabel("plain: bare_frame draws the " + scene + " frame's " + Counts(frame) +
                   " on a software renderer over a surface, without SDL's video, and writes the PNG");
    state.counters["pictures"] = frame.pictures;
    state.counters["shapes"] = frame.shapes;
    state.counters["labels"] = frame.labels;
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    std::filesystem::remove(items);
}

// The splash's first frame written as a PNG; plain: bare_frame drawing its items into a PNG.
void BM_ColdStartOffscreenSplash_vs_PlainSdlFrame(benchmark::State& state) { OffscreenStart(state, "Splash"); }
BENCHMARK(BM_ColdStartOffscreenSplash_vs_PlainSdlFrame)->Iterations(kSamples)->UseManualTime()->Unit(kMs);

// The play scene's first frame written as a PNG; plain: bare_frame drawing its items into a PNG.
void BM_ColdStartOffscreenPlay_vs_PlainSdlFrame(benchmark::State& state) { OffscreenStart(state, "GamePlay"); }
BENCHMARK(BM_ColdStartOffscreenPlay_vs_PlainSdlFrame)->Iterations(kSamples)->UseManualTime()->Unit(kMs);

// Window runs: the game to its first presented frame and to its exit, beside the plain programs
// (which present once and quit); memory is each process's peak resident set.
struct WindowFigures {
    SideBySide firstFrame, exit, memory, cpu;

    void Add(const ProcessRun& game, const ProcessRun& plain) {
        firstFrame.Add(game.toMarker, plain.toMarker);
        exit.Add(game.toExit, plain.toExit);
        memory.Add(game.peakMiB, plain.peakMiB);
        cpu.Add(game.cpu, plain.cpu);
    }
};

struct WindowSamples {
    WindowFigures frame, bare;  // beside bare_frame --window, beside bare_window
};

const char* kNoDisplay = "no display (DISPLAY is not set): window start-up figures skipped; install xvfb for make bench";

// The game's window start into the splash, on a fresh data folder, with the renderer it picks
// for this machine (SDL's software renderer when there is no GPU device), or with SDL's GL one.
ProcessRun GameWindowRun(const std::filesystem::path& data, bool gl) {
    std::filesystem::remove_all(data);
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    if (gl) env.push_back("SDL_RENDER_DRIVER=opengl");
    return ProcessRun::Run({LEXO_PROGRAM, "--frames", "1", "--verbose", "--data-dir", data.string()},
                           "first frame presented", env);
}

// The render driver the game's log names ("Window: W x H pixels, video V, renderer NAME ..."); empty if none.
std::string RendererOf(const ProcessRun& game) {
    constexpr std::string_view kWord = ", renderer ";
    const std::size_t at = game.output.find(kWord);
    if (at == std::string::npos) return "";
    const std::size_t from = at + kWord.size();
    return game.output.substr(from, game.output.find_first_of(" \n", from) - from);
}

// One sample of each program: the game's run, none if a run failed. renderer: the one the game drew with.
std::optional<ProcessRun> SampleWindow(WindowSamples& samples, const std::filesystem::path& data,
                                       const std::filesystem::path& items, bool gl, std::string& renderer) {
    const ProcessRun game = GameWindowRun(data, gl);
    renderer = RendererOf(game);
    if (game.exitCode != 0 || game.toMarker < 0 || renderer.empty()) return std::nullopt;
    const ProcessRun plain = ProcessRun::Run(
        {LEXO_BARE_FRAME, "--window", renderer, engine::SdlRenderer::FontFile().string(), items.string()},
        "first frame presented");
    const ProcessRun bare = ProcessRun::Run({LEXO_BARE_WINDOW, renderer}, "first frame presented");
    if (plain.exitCode != 0 || bare.exitCode != 0 || plain.toMarker < 0 || bare.toMarker < 0)
        return std::nullopt;
    samples.frame.Add(game, plain);
    samples.bare.Add(game, bare);
    return game;
}

std::string PlainLabel(const std::string& renderer, const FirstFrame& frame) {
    return "plain: bare_frame --window " + renderer + " opens the window, draws the splash's " +
           Counts(frame) + ", presents once and ends";
}

// The window figures on the renderer the game picks (gl: SDL's GL renderer on both sides).
void WindowStart(benchmark::State& state, SideBySide WindowFigures::*figure, const char* unit, double scale,
                 bool gl = false) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError(kNoDisplay);
    const FirstFrame frame = FirstFrame::Of("Splash", {540, 960});
    const std::filesystem::path data = Scratch("window"), items = Scratch("window-items.txt");
    std::ofstream(items) << frame.items;
    WindowSamples samples;
    std::string renderer;
    for (auto _ : state) {
        const std::optional<ProcessRun> game = SampleWindow(samples, data, items, gl, renderer);
        if (!game) return state.SkipWithError("a window run failed");
        state.SetIterationTime(figure == &WindowFigures::firstFrame ? game->toMarker : game->toExit);
    }
    Report(state, samples.frame.*figure, samples.frame.cpu, unit, scale);
    state.counters["bare_window_ratio"] = (samples.bare.*figure).Ratio();
    state.counters["bare_window_cpu_ratio"] = samples.bare.cpu.Ratio();
    if (figure != &WindowFigures::firstFrame)
        state.counters["first_frame_ratio"] = samples.frame.firstFrame.Ratio();
    state.SetLabel(PlainLabel(renderer, frame));
    std::filesystem::remove_all(data);
    std::filesystem::remove(items);
}

// Start to the first presented frame; plain: bare_frame --window drawing the splash's items, on
// the game's renderer, to its present.
void BM_WindowStartToFirstFrame_vs_PlainSdlFrame(benchmark::State& state) {
    WindowStart(state, &WindowFigures::firstFrame, "ms", 1e3);
}
BENCHMARK(BM_WindowStartToFirstFrame_vs_PlainSdlFrame)->Iterations(kSamples)->UseManualTime()->Unit(kMs);

// Start to exit; plain: bare_frame --window drawing the splash's items on the game's renderer,
// presenting once and ending.
void BM_WindowStartToExit_vs_PlainSdlFrame(benchmark::State& state) {
    WindowStart(state, &WindowFigures::exit, "ms", 1e3);
}
BENCHMARK(BM_WindowStartToExit_vs_PlainSdlFrame)->Iterations(kSamples)->UseManualTime()->Unit(kMs);

// Peak resident memory, start to exit; plain: the same bare_frame --window run.
void BM_WindowPeakMemory_vs_PlainSdlFrame(benchmark::State& state) {
    WindowStart(state, &WindowFigures::memory, "peak_MiB", 1);
}
BENCHMARK(BM_WindowPeakMemory_vs_PlainSdlFrame)->Iterations(3)->UseManualTime()->Unit(kMs);

// The game drawing with SDL's GL renderer (as it does on a machine with a GPU), start to exit,
// beside the same plain programs on opengl: what the GL driver spends on any first draw (a
// software one compiles its programs then) is on both sides.
void BM_GlWindowStartToExit_vs_PlainSdlFrame(benchmark::State& state) {
    WindowStart(state, &WindowFigures::exit, "ms", 1e3, true);
}
BENCHMARK(BM_GlWindowStartToExit_vs_PlainSdlFrame)->Iterations(kSamples)->UseManualTime()->Unit(kMs);

}  // namespace
