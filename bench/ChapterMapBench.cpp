// The chapter map, headless, game and engine time: building it (250 entries and their 1,500
// store reads), the rebuild of an expansion and a collapse, and a frame while it is flung.
// No plain programs: each is held against its budget (build 5 ms, an expansion's or a
// collapse's rebuild 5 ms, a frame while flinging 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ScrollView.h"
#include "engine/headless/HeadlessBackend.h"
#include "progress/ChapterScript.h"
#include "scenes/SceneList.h"
#include "shared/AppController.h"
#include "shared/PrefsKeys.h"

namespace {

namespace Keys = MyFunctions::PrefsKeys;

// A store forty chapters into the game, so entries show every state.
std::unique_ptr<engine::Engine> MapEngine() {
    shared::AppController::ResetToProgramStart();
    auto engine =
        std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)));
    scenes::RegisterScenes(engine->scenes);
    for (int chapter = 1; chapter <= 40; ++chapter) {
        engine::PlayerPrefs::SetInt(Keys::ChapterUnlockKey(chapter), 1);
        for (int level = 1; level <= 5; ++level)
            engine::PlayerPrefs::SetInt(Keys::LevelUnlockKey(chapter, level), 1);
    }
    engine::PlayerPrefs::SetInt(Keys::ChapterToPlay, 41);
    return engine;
}

// The swap that builds the scene, and the frame after it, when the new entries take their
// first step (lock, badge and count from the store). No plain program: the budget is 5 ms.
void BM_ChapterMapBuild(benchmark::State& state) {
    auto engine = MapEngine();
    for (auto _ : state) {
        engine->scenes.LoadScene("LevelSelection");
        engine->Step();
        engine->Step();
    }
}
BENCHMARK(BM_ChapterMapBuild)->Unit(benchmark::kMillisecond);

progress::ChapterScript& Entry(int chapter) {
    engine::Transform* content = engine::GameObject::Find("ChapterList")->transform.Find("Content");
    return *content->Find("Chapter " + std::to_string(chapter))
                ->gameObject->GetComponent<progress::ChapterScript>();
}

// A tap on a collapsed entry: the whole list again with the panel, through the new entries'
// first step and the old ones' end. No plain program: the budget is 5 ms.
void BM_ChapterMapExpand(benchmark::State& state) {
    auto engine = MapEngine();
    engine->scenes.LoadScene("LevelSelection");
    engine->RunFrames(3);
    int chapter = 3;
    for (auto _ : state) {
        chapter = chapter == 3 ? 4 : 3;
        Entry(chapter).ChapterBttnClick();
        engine->Step();
        engine->Step();
    }
}
BENCHMARK(BM_ChapterMapExpand)->Unit(benchmark::kMillisecond);

// A tap on the expanded entry: its panel goes, the entries stay. No plain program: the budget
// is 5 ms.
void BM_ChapterMapCollapse(benchmark::State& state) {
    auto engine = MapEngine();
    engine->scenes.LoadScene("LevelSelection");
    engine->RunFrames(3);
    for (auto _ : state) {
        state.PauseTiming();
        Entry(3).ChapterBttnClick();
        engine->RunFrames(2);
        state.ResumeTiming();
        Entry(3).ChapterBttnClick();
        engine->Step();
    }
}
BENCHMARK(BM_ChapterMapCollapse)->Unit(benchmark::kMillisecond);

// Flung every 40 frames with a four-frame swipe towards whichever end is further, a chapter
// expanded in the middle of the list. No plain program: the budget is 1 ms a frame.
void BM_ChapterMapFlingFrame(benchmark::State& state) {
    auto engine = MapEngine();
    auto& headless = *engine->BackendAs<engine::HeadlessBackend>();
    engine->scenes.LoadScene("LevelSelection");
    engine->RunFrames(3);
    const auto& scroll = *engine::GameObject::Find("ChapterList")->GetComponent<engine::ScrollView>();
    int frame = 0, moving = 0;
    bool upwards = true;
    for (auto _ : state) {
        const int phase = frame++ % 40;
        if (phase == 0) upwards = scroll.ScrollOffset() < scroll.MaxScrollOffset() / 2;
        const float y = upwards ? 1500 - 100.0f * phase : 500 + 100.0f * phase;
        if (phase == 0) headless.QueuePointer({engine::PointerEvent::Phase::Down, {540, y}});
        if (phase >= 1 && phase <= 4) headless.QueuePointer({engine::PointerEvent::Phase::Move, {540, y}});
        if (phase == 5)
            headless.QueuePointer({engine::PointerEvent::Phase::Up, {540, upwards ? 1100.0f : 900.0f}});
        engine->Step();
        moving += scroll.IsMoving() ? 1 : 0;
    }
    state.counters["moving_share"] = static_cast<double>(moving) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChapterMapFlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
