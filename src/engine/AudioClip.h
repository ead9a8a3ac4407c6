#pragma once
// A sound as 16-bit PCM samples, loaded from the generated sound folder: a WAV file, read as it
// loads, or an Ogg Vorbis one, whose header is checked as it loads and whose samples are decoded
// on first need (Decoded), so a run that plays nothing (headless, a screenshot) decodes nothing.
#include <cstddef>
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
    std::vector<std::int16_t> samples;  // interleaved; empty in a clip still to be decoded: see Decoded

    float Length() const;  // seconds, of the decoded samples

    // The clip with its samples: itself, or for a clip loaded from an Ogg file the samples decoded
    // by the first caller (waited for while the prefetch worker decodes them). Empty samples, with
    // one log line, when the file cannot be decoded after all.
    const AudioClip& Decoded() const;
    bool IsDecoded() const;  // Decoded would not decode or wait

    static std::shared_ptr<const AudioClip> Load(std::string_view name);  // NAME.ogg, else NAME.wav; cached; null (and a log line) if missing
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string name);  // null (logged) if unusable
    // Null (logged) if the file has no Ogg Vorbis header; the samples wait for Decoded.
    static std::shared_ptr<const AudioClip> LoadOgg(const std::filesystem::path& file, std::string name);
    // Queues NAME to be decoded on the one prefetch worker, which starts with the first request, so
    // that its first play finds it decoded (or waits for the decode under way, or decodes it
    // itself while it is still queued).
    static void Prefetch(std::string_view name);
    // Whether NAME is still waiting to be decoded ahead, or being decoded: a first play now would wait.
    static bool Decoding(std::string_view name);
    static void PrefetchAll();  // Prefetch of every sound in the folder, the biggest first
    static void SetFolder(std::filesystem::path folder);  // default: the build's generated sounds; forgets the prefetches
    static std::size_t DecodeCount();  // Ogg files decoded so far in this process, by callers or ahead
    static constexpr const char* kPrefetchThread = "lexo-sounds";  // the worker's name in the thread list

    struct Encoded;  // an Ogg file and its samples once decoded

private:
    std::shared_ptr<Encoded> encoded;  // none: the samples are in hand
};

}  // namespace engine
