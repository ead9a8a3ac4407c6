// The preference store against its budgets: a million in-memory writes, a frame's batch of ten
// keys (healthy and on a full disk) and the chapter map's reads. No plain programs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "support/FaultEnv.h"

namespace {

using MyFunctions::MyPrefsValues;
using engine::PlayerPrefs;
using engine::PrefsStore;
namespace Keys = MyFunctions::PrefsKeys;
namespace fs = std::filesystem;

// A real store folder under the system temp folder, removed afterwards with its lock.
class TempStoreDir {
public:
    explicit TempStoreDir(const std::string& name)
        : path(fs::temp_directory_path() / ("lexo-prefs-bench-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path);
    }
    ~TempStoreDir() {
        fs::remove_all(path);
        fs::remove(path.string() + ".lock");  // the store's lock lies beside its folder
    }

    const fs::path path;
};

// The progress of a player half way through: the unlock marks and counters of 125 chapters.
void FillHalfWayProgress(PrefsStore& store) {
    for (int chapter = 1; chapter <= 125; ++chapter) {
        store.SetInt(Keys::ChapterUnlockKey(chapter), 1);
        for (int level = 1; level <= 5; ++level) {
            store.SetInt(Keys::LevelUnlockKey(chapter, level), 1);
            store.SetInt(Keys::LevelPlayedKey(chapter, level), 1);
        }
    }
}

// Busy frames rewrite a few existing keys again and again (the reward countdown, coin animations).
// One iteration is the whole million, against an on-disk store so the writes mark their keys dirty.
// No plain program: the budget is 50 ms.
void BM_MillionInMemoryWrites(benchmark::State& state) {
    TempStoreDir dir("writes");
    auto store = PrefsStore::Open(dir.path);
    FillHalfWayProgress(*store);
    std::vector<std::string> keys = {"Coins", "IsZero", "ExtraWords", "5", "10", "15", "20", "30"};
    for (int chapter = 1; chapter <= 8; ++chapter) keys.push_back(Keys::LevelPlayedKey(chapter, 1));
    for (auto _ : state) {
        for (int i = 0; i < 1'000'000; ++i) store->SetInt(keys[i % keys.size()], i);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_MillionInMemoryWrites)->Unit(benchmark::kMillisecond);

// A frame's writes (ten keys) and its unsynced flush, timed alone; mean, median and worst go to
// the counters, so a rare costly frame (a retry on a full disk) shows beside the typical one.
void TimeFrameFlushes(benchmark::State& state, PrefsStore& store) {
    const std::string intKeys[] = {"Coins",          "IsZero",   "ExtraWords",
                                   "ProceduralId",   "Chapter ", " Level ",
                                   "ProgressUpdate", "5",        Keys::LevelPlayedKey(40, 2)};
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : intKeys) store.SetInt(key, frame);
        store.SetFloat(Keys::CurrentTimer, frame / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        store.Flush(false);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    double total = 0;
    for (const double us : micros) total += us;
    state.counters["mean_us"] = total / static_cast<double>(micros.size());
    state.counters["max_us"] = *std::ranges::max_element(micros);
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

// A healthy store. No plain program: the budget is a median of 50 microseconds.
void BM_FrameBatchOfTenKeys(benchmark::State& state) {
    TempStoreDir dir("batch");
    auto store = PrefsStore::Open(dir.path);
    FillHalfWayProgress(*store);
    store->Flush(true);
    TimeFrameFlushes(state, *store);
}
BENCHMARK(BM_FrameBatchOfTenKeys)->Unit(benchmark::kMicrosecond);

// The same frames while the disk is full: play goes on from memory and the store retries only
// after a growing pause, so a frame costs about what a healthy one does. A minute of frames.
// No plain program: held against the healthy store's figure above.
void BM_FrameBatchOfTenKeysOnAFullDisk(benchmark::State& state) {
    TempStoreDir dir("full");
    FaultEnv env;
    auto store = PrefsStore::Open(dir.path, &env);
    FillHalfWayProgress(*store);
    store->Flush(true);
    for (const FaultEnv::Op op : FaultEnv::kOps) env.FailEvery(op, FaultEnv::Error::DiskFull);
    TimeFrameFlushes(state, *store);
    env.Heal();
}
BENCHMARK(BM_FrameBatchOfTenKeysOnAFullDisk)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Opening the chapter map: each of 250 entries reads its unlock mark and its five level marks.
// No plain program: a share of the chapter map build's 5 ms.
void BM_ChapterMapReads(benchmark::State& state) {
    auto store = PrefsStore::InMemory();
    FillHalfWayProgress(*store);
    PlayerPrefs::Use(store.get());
    for (auto _ : state) {
        int open = 0;
        for (int chapter = 1; chapter <= 250; ++chapter) {
            open += MyPrefsValues::GetIfUnlocked(Keys::ChapterUnlockKey(chapter));
            for (int level = 1; level <= 5; ++level)
                open += MyPrefsValues::GetIfUnlocked(Keys::LevelUnlockKey(chapter, level));
        }
        benchmark::DoNotOptimize(open);
    }
    PlayerPrefs::Use(nullptr);
    state.SetItemsProcessed(state.iterations() * 1500);
}
BENCHMARK(BM_ChapterMapReads)->Unit(benchmark::kMicrosecond);

}  // namespace
