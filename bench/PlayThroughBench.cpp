// The driver solving every shipped level in one headless run, from a fresh store, in a process
// of its own (this benchmark program started again to run only the play-through), so its peak
// memory is the play-through's: game_peak_MiB. plain_peak_MiB is the same program started to
// run nothing (its own footprint); ratio = game / plain. The budgets: 60 s for the run, 60 MB
// of peak memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "ProcessRun.h"
#include "SideBySide.h"
#include "support/DriverSolver.h"

namespace {

constexpr int kLevels = 1250;
constexpr const char* kDirVariable = "LEXO_PLAY_THROUGH_DIR";

// The play-through; {failed answers, levels played}.
std::array<int, 2> PlayAllLevels(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    DriverSession session(dir);
    DriverSolver& solver = session.solver;
    for (int level = 0; level < kLevels; ++level) {
        solver.SolveLevel();
        solver.Continue();
    }
    const nlohmann::json keys = solver.Send({{"cmd", "prefs"}})["keys"];
    const int played = keys.value("ProceduralId", 0) == 1 ? kLevels : keys.value("ProceduralId", 0) - 1;
    return {solver.failures, played};
}

// In the started-again program only: the play-through itself. No plain program (its parent's
// benchmark below has one).
const bool childRegistered = [] {
    const char* dir = std::getenv(kDirVariable);
    if (dir)
        benchmark::RegisterBenchmark("PlayThroughAlone", [dir](benchmark::State& state) {
            for (auto _ : state) {
                const auto [failed, played] = PlayAllLevels(dir);
                state.counters["failed_answers"] = failed;
                state.counters["levels_played"] = played;
            }
        })->Iterations(1);
    return dir != nullptr;
}();

double Counter(const std::string& output, const std::string& name) {
    std::smatch match;
    return std::regex_search(output, match, std::regex(name + "=([0-9.]+)(k?)")) ? std::stod(match[1]) * (match[2] == "k" ? 1000 : 1) : -1;
}

// The play-through's process beside the same program started to run no benchmark at all.
void BM_SolveAllLevels_PeakMemory_vs_IdleProgram(benchmark::State& state) {
    if (childRegistered) return state.SkipWithError("only the play-through runs in the started-again program");
    const auto dir = std::filesystem::temp_directory_path() / ("lexo-bench-all-" + std::to_string(getpid()));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    SideBySide memory;
    for (auto _ : state) {
        const ProcessRun game = ProcessRun::Run({self, "--benchmark_filter=^PlayThroughAlone"}, "",
                                                {std::string(kDirVariable) + "=" + dir.string()});
        const ProcessRun idle = ProcessRun::Run({self, "--benchmark_filter=^$"});
        if (game.exitCode != 0 || Counter(game.output, "levels_played") < 0)
            return state.SkipWithError("the play-through run failed");
        memory.Add(game.peakMiB, idle.peakMiB);
        state.SetIterationTime(game.toExit);
        state.counters["failed_answers"] = Counter(game.output, "failed_answers");
        state.counters["levels_played"] = Counter(game.output, "levels_played");
    }
    memory.Report(state, "peak_MiB", 1);
    state.SetLabel("plain: this benchmark program started again to run nothing");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SolveAllLevels_PeakMemory_vs_IdleProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
