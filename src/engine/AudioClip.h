#pragma once
// A sound as 16-bit PCM samples, loaded from the generated sound folder: a WAV file, or an Ogg
// Vorbis one (the long music loops), decoded on load.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved

    float Length() const;  // seconds

    static std::shared_ptr<const AudioClip> Load(std::string_view name);  // NAME.ogg, else NAME.wav; cached; null (and a log line) if missing
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string name);  // null (logged) if unusable
    static std::shared_ptr<const AudioClip> LoadOgg(const std::filesystem::path& file, std::string name);  // null (logged) if unusable
    // Queues NAME to be read on a worker thread, so that a later Load finds it decoded (or waits for
    // it, or reads it itself if no worker has begun it); the workers start with the first request.
    static void Prefetch(std::string_view name);
    // Whether NAME is still waiting to be decoded ahead, or being decoded: a Load now would wait.
    static bool Decoding(std::string_view name);
    static void PrefetchAll();  // Prefetch of every sound in the folder, the biggest first
    static void SetFolder(std::filesystem::path folder);  // default: the build's generated sounds; forgets the prefetches
};

}  // namespace engine
