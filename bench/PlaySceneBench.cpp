// Play scene start-up, and frames of play (game and engine time, headless). No plain programs:
// each is held against its budget; the same frames drawn in software, beside a replay of their
// SDL calls, are in RenderBench.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ParticleSystem.h"
#include "play/ChapterMoment.h"
#include "play/GameController.h"
#include "play/PlayFeedback.h"
#include "scenes/SceneList.h"

namespace {

std::unique_ptr<engine::Engine> PlayEngine() {
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)));
    scenes::RegisterScenes(engine->scenes);
    engine::PlayerPrefs::SetInt("Chapter ", 200);  // a late level: seven letters, six rows
    engine::PlayerPrefs::SetInt(" Level ", 3);
    return engine;
}

// The frame that swaps the play scene in: the old scene goes, the new one is built and wakes.
// No plain program: the budget is 5 ms.
void BM_PlaySceneStartUp(benchmark::State& state) {
    auto engine = PlayEngine();
    engine->scenes.LoadScene("GamePlay");
    engine->Step();
    for (auto _ : state) {
        engine->scenes.LoadScene("GamePlay");
        engine->Step();
    }
}
BENCHMARK(BM_PlaySceneStartUp)->Unit(benchmark::kMillisecond);

// The finger held and moving around the wheel, passing over tiles. No plain program: the budget
// is 0.2 ms.
void BM_PlayFrameWhileTracing(benchmark::State& state) {
    auto engine = PlayEngine();
    engine->scenes.LoadScene("GamePlay");
    engine->RunFrames(62);
    auto& headless = *engine->BackendAs<engine::HeadlessBackend>();
    const nlohmann::json wheel = play::GameController::instance()->WheelSnapshot();
    auto tile = [&](std::size_t i) {
        const auto& t = wheel[i % wheel.size()];
        return glm::vec2(t["screen"][0], t["screen"][1]);
    };
    headless.QueuePointer({engine::PointerEvent::Phase::Down, tile(0)});
    engine->Step();
    std::size_t i = 0;
    for (auto _ : state) {
        headless.QueuePointer({engine::PointerEvent::Phase::Move, tile(++i / 4)});
        engine->Step();
    }
}
BENCHMARK(BM_PlayFrameWhileTracing)->Unit(benchmark::kMicrosecond);

// A cleared chapter's celebration at its fullest: the level-complete dialogue open over a late
// level, the confetti pool kept full by a fresh celebration every 45 frames, the chapter's moment
// with a band's reveal over it every 135 (long enough for its stamp to land and its reveal to
// start), and each frame sampling every live piece as a renderer does. No plain program: the
// software frame's budget (8 ms with its drawing) is RenderBench's celebration frame.
void BM_PlayFrameAtFullestCelebration(benchmark::State& state) {
    auto engine = PlayEngine();
    engine->scenes.LoadScene("GamePlay");
    engine->RunFrames(62);
    play::GameController& game = *play::GameController::instance();
    game.LevelComplete();
    engine->RunFrames(60);
    play::PlayFeedback& feel = *game.feedback;
    feel.CelebrateLevel(true);
    engine->RunFrames(50);
    std::size_t frame = 0, pieces = 0;
    for (auto _ : state) {
        if (++frame % 45 == 0) feel.CelebrateLevel(true);
        if (frame % 135 == 1) feel.chapterMoment->Show(200, 201);  // a new band starts at 201
        engine->Step();
        pieces += feel.confetti->LivePieces().size();
    }
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayFrameAtFullestCelebration)->Unit(benchmark::kMicrosecond);

}  // namespace
