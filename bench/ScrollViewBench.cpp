// A frame of a 250-entry scroll list while it is flung up and down, headless: the engine's
// step (pointer dispatch, the scroll view's glide, the layout pass with its culling), and the
// same with the draw list a renderer builds from it. No plain program: these are held against
// the chapter map's budget for a frame while flinging (1 ms of game and engine time).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/InterfaceKit.h"

namespace {

constexpr int kEntries = 250;
constexpr int kCycle = 40;  // frames from one fling to the next

// A full-screen list of 250 entries, each a button with a label and a mark, flung every
// kCycle frames: a four-frame swipe of 100 pixels a frame, towards whichever end is further.
class FlungList {
public:
    FlungList() : engine(std::make_unique<engine::HeadlessBackend>()), headless(*engine.BackendAs<engine::HeadlessBackend>()) {
        kit::MakeCamera();
        engine::GameObject* canvas = kit::MakeCanvas();
        scroll = kit::MakeScrollView("List", *canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, -400}});
        scroll->content->GetComponent<engine::VerticalLayout>()->spacing = 24;
        for (int i = 0; i < kEntries; ++i) kit::AddEntry(*scroll, "Chapter " + std::to_string(i + 1), 180);
        engine.Step();
    }
    ~FlungList() { engine.world.DestroyAll(false); }

    void Step() {
        const int phase = frame++ % kCycle;
        if (phase == 0) upwards = scroll->ScrollOffset() < scroll->MaxScrollOffset() / 2;
        const float y = upwards ? 1400 - 100.0f * phase : 500 + 100.0f * phase;
        if (phase == 0) headless.QueuePointer({engine::PointerEvent::Phase::Down, {540, y}});
        if (phase >= 1 && phase <= 4) headless.QueuePointer({engine::PointerEvent::Phase::Move, {540, y}});
        if (phase == 5) headless.QueuePointer({engine::PointerEvent::Phase::Up, {540, upwards ? 1000.0f : 900.0f}});
        engine.Step();
    }
    engine::Engine& GetEngine() { return engine; }
    const engine::ScrollView& Scroll() const { return *scroll; }

private:
    engine::Engine engine;
    engine::HeadlessBackend& headless;
    engine::ScrollView* scroll = nullptr;
    int frame = 0;
    bool upwards = true;
};

// The engine's step alone. No plain program.
void BM_FlingFrame(benchmark::State& state) {
    FlungList list;
    int moving = 0;
    for (auto _ : state) {
        list.Step();
        moving += list.Scroll().IsMoving() ? 1 : 0;
    }
    state.counters["moving_share"] = static_cast<double>(moving) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlingFrame)->Unit(benchmark::kMicrosecond);

// The step and the draw list, as a renderer's frame begins. No plain program.
void BM_FlingFrameWithDrawList(benchmark::State& state) {
    FlungList list;
    for (auto _ : state) {
        list.Step();
        benchmark::DoNotOptimize(engine::DrawList::Build(list.GetEngine().world, engine::Camera::Main()));
    }
}
BENCHMARK(BM_FlingFrameWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
