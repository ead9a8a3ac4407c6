#pragma once
// A sound as 16-bit PCM samples, loaded from a WAV file of the generated sound folder.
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

    static std::shared_ptr<const AudioClip> Load(std::string_view name);  // cached; null (and a log line) if missing
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string name);
    static void SetFolder(std::filesystem::path folder);  // default: the build's generated sounds
};

}  // namespace engine
