// Loading every generated sound into PCM clips (as a start into the menu or play does), beside
// one plain read of each of the same files. ratio = game ms / plain ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "engine/AudioClip.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(LEXO_GENERATED_DIR) / "sounds";

std::vector<std::filesystem::path> SoundFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) files.push_back(entry.path());
    return files;
}

void BM_LoadSounds_vs_OneReadEach(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = SoundFiles();
    std::size_t bytes = 0;
    auto game = [&] {
        engine::AudioClip::SetFolder(kSounds);  // empties the clip cache
        for (const auto& file : files) benchmark::DoNotOptimize(engine::AudioClip::Load(file.stem().string()));
    };
    auto plain = [&] {
        bytes = 0;
        for (const auto& file : files) {
            std::FILE* in = std::fopen(file.c_str(), "rb");
            std::fseek(in, 0, SEEK_END);
            std::vector<char> data(static_cast<std::size_t>(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            bytes += std::fread(data.data(), 1, data.size(), in);
            std::fclose(in);
        }
    };
    SideBySide compare;
    for (auto _ : state) compare.Sample(state, game, plain);
    compare.Report(state, "ms", 1e3);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_LoadSounds_vs_OneReadEach)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
