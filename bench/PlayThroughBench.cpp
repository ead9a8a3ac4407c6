// The driver solving every shipped level in one headless run, from a fresh store.
// Run alone under /usr/bin/time -v to read the run's peak memory:
//   /usr/bin/time -v ./build/lexorama_bench --benchmark_filter=AllLevels
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include "support/DriverSolver.h"

namespace {

void BM_SolveAllLevels(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("lexo-bench-all-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        DriverSession session(dir);
        DriverSolver& solver = session.solver;
        for (int level = 0; level < 1250; ++level) {
            solver.SolveLevel();
            solver.Continue();
        }
        state.counters["failed_answers"] = solver.failures;
        const nlohmann::json keys = solver.Send({{"cmd", "prefs"}})["keys"];
        state.counters["levels_played"] = keys.value("ProceduralId", 0) == 1 ? 1250 : keys.value("ProceduralId", 0) - 1;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SolveAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
