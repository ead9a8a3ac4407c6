// Decoding every shipped sound ahead, as a window does once its first frame shows: PrefetchAll on
// its one worker thread until no sound is still decoding (the clip cache emptied first), beside
// the least the same samples take on one thread: one plain read of each WAV file, and
// libvorbisfile's decoding loop for each Ogg file. ratio = game ms / plain ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "SideBySide.h"
#include "engine/AudioClip.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(LEXO_GENERATED_DIR) / "sounds";

std::vector<std::filesystem::path> SoundFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) files.push_back(entry.path());
    return files;
}

std::size_t PlainDecode(const std::filesystem::path& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) return 0;
    std::vector<char> pcm(static_cast<std::size_t>(ov_pcm_total(&vorbis, -1)) * 2 * ov_info(&vorbis, -1)->channels);
    std::size_t filled = 0;
    int section = 0;
    for (long got; filled < pcm.size() &&
                   (got = ov_read(&vorbis, pcm.data() + filled, static_cast<int>(pcm.size() - filled), 0, 2, 1, &section)) > 0;)
        filled += static_cast<std::size_t>(got);
    ov_clear(&vorbis);
    return filled;
}

void BM_PrefetchSounds_vs_OneReadEach(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = SoundFiles();
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.stem().string());
    std::size_t bytes = 0;
    auto game = [&] {
        engine::AudioClip::SetFolder(kSounds);  // empties the clip cache and ends the worker
        engine::AudioClip::PrefetchAll();
        while (std::ranges::any_of(names,
                                   [](const std::string& name) { return engine::AudioClip::Decoding(name); }))
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // waits without taking a core
    };
    auto plain = [&] {
        bytes = 0;
        for (const auto& file : files) {
            if (file.extension() == ".ogg") {
                bytes += PlainDecode(file);
                continue;
            }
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
    state.counters["pcm_MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_PrefetchSounds_vs_OneReadEach)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
