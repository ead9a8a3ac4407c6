// The driver solving every shipped level in one headless run, from a fresh store, in a child
// process of its own so its peak memory can be read: game_peak_MiB is the child's peak resident
// set, plain_peak_MiB that of a child that ends at once (the benchmark's own footprint).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>

#include "SideBySide.h"
#include "support/DriverSolver.h"

namespace {

constexpr int kLevels = 1250;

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

// Runs work in a forked child; its peak resident memory in MiB, and what it wrote back.
template <class Work>
double InChild(Work work, std::array<int, 2>& result) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const std::array<int, 2> out = work();
        const bool written = write(ends[1], out.data(), sizeof out) == static_cast<ssize_t>(sizeof out);
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    if (read(ends[0], result.data(), sizeof result) != static_cast<ssize_t>(sizeof result)) result = {-1, -1};
    close(ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_SolveAllLevels_PeakMemory_vs_EmptyChild(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("lexo-bench-all-" + std::to_string(getpid()));
    SideBySide memory;
    for (auto _ : state) {
        std::array<int, 2> played{}, nothing{};
        const auto start = std::chrono::steady_clock::now();
        const double peak = InChild([&] { return PlayAllLevels(dir); }, played);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double empty = InChild([] { return std::array<int, 2>{0, 0}; }, nothing);
        memory.Add(peak, empty);
        state.SetIterationTime(seconds);
        state.counters["failed_answers"] = played[0];
        state.counters["levels_played"] = played[1];
    }
    memory.Report(state, "peak_MiB", 1);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SolveAllLevels_PeakMemory_vs_EmptyChild)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
