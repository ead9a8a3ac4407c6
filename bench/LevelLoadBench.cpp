// Loading level records from the shipped content through the game's loader. No plain programs
// and no budget of their own: they show what a level's start and the whole content cost.
#include <benchmark/benchmark.h>

#include "play/Level.h"

namespace {

// One record (chapter 125, level 3): read, parsed and checked. No plain program.
void LoadOneLevel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(play::Level::Load(125, 3));
}
BENCHMARK(LoadOneLevel)->Unit(benchmark::kMicrosecond);

// All 1250 records, one after another. No plain program.
void LoadAllLevels(benchmark::State& state) {
    for (auto _ : state)
        for (int chapter = 1; chapter <= 250; ++chapter)
            for (int level = 1; level <= 5; ++level)
                benchmark::DoNotOptimize(play::Level::Load(chapter, level));
}
BENCHMARK(LoadAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace
