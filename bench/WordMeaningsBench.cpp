// Word meanings from the shipped asset: the first look-up reads the whole file (a tap's one wait),
// later ones are a hash look-up and the parse of one line.
#include <benchmark/benchmark.h>

#include "play/WordMeanings.h"

namespace {

void FirstMeaningLookUp(benchmark::State& state) {
    for (auto _ : state) {
        play::WordMeanings::Unload();
        benchmark::DoNotOptimize(play::WordMeanings::Find("MARKING"));
    }
}
BENCHMARK(FirstMeaningLookUp)->Unit(benchmark::kMillisecond);

void LaterMeaningLookUp(benchmark::State& state) {
    play::WordMeanings::Find("RAN");
    for (auto _ : state) benchmark::DoNotOptimize(play::WordMeanings::Find("RAN"));
}
BENCHMARK(LaterMeaningLookUp)->Unit(benchmark::kMicrosecond);

}  // namespace
