// Word meanings from the shipped asset: the first look-up reads the whole file (a tap's one wait),
// later ones are a hash look-up and the parse of one line. No plain programs and no budget of
// their own: the first look-up is what a tap on a found word waits for.
#include <benchmark/benchmark.h>

#include "play/WordMeanings.h"

namespace {

// The file read whole, then one word found. No plain program.
void FirstMeaningLookUp(benchmark::State& state) {
    for (auto _ : state) {
        play::WordMeanings::Unload();
        benchmark::DoNotOptimize(play::WordMeanings::Find("MARKING"));
    }
}
BENCHMARK(FirstMeaningLookUp)->Unit(benchmark::kMillisecond);

// A word found once the file is in memory. No plain program.
void LaterMeaningLookUp(benchmark::State& state) {
    play::WordMeanings::Find("RAN");
    for (auto _ : state) benchmark::DoNotOptimize(play::WordMeanings::Find("RAN"));
}
BENCHMARK(LaterMeaningLookUp)->Unit(benchmark::kMicrosecond);

}  // namespace
