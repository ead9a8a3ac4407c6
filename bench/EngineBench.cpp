// Engine overhead per frame: active objects with an empty per-frame step, beside a bare loop
// making the same virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

struct Idle : engine::Behaviour {
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * state.range(0), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Behaviour>> behaviours;
    for (int i = 0; i < state.range(0); ++i) behaviours.push_back(std::make_unique<Idle>());
    for (auto _ : state)
        for (auto& b : behaviours) b->Update();
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * state.range(0), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareVirtualCalls)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
