// Loading level records from the shipped content through the game's loader.
#include <benchmark/benchmark.h>

#include "play/Level.h"

namespace {

void LoadOneLevel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(play::Level::Load(125, 3));
}
BENCHMARK(LoadOneLevel)->Unit(benchmark::kMicrosecond);

void LoadAllLevels(benchmark::State& state) {
    for (auto _ : state)
        for (int chapter = 1; chapter <= 250; ++chapter)
            for (int level = 1; level <= 5; ++level)
                benchmark::DoNotOptimize(play::Level::Load(chapter, level));
}
BENCHMARK(LoadAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace
