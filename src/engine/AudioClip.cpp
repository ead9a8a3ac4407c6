#include "engine/AudioClip.h"

#include <cstring>
#include <fstream>
#include <map>

#include "engine/Debug.h"

namespace engine {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = std::filesystem::path(LEXO_GENERATED_DIR) / "sounds";
    return folder;
}

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

std::uint32_t ReadU32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint16_t ReadU16(const char* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Walks the RIFF chunks for the format and the data; only 16-bit PCM is accepted.
bool ParseWav(const std::string& bytes, AudioClip& clip, std::string& error) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = ReadU32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) break;
        if (id == "fmt " && size >= 16) {
            if (ReadU16(bytes.data() + body) != 1 || ReadU16(bytes.data() + body + 14) != 16) {
                error = "only 16-bit PCM is supported";
                return false;
            }
            clip.channels = ReadU16(bytes.data() + body + 2);
            clip.sampleRate = static_cast<int>(ReadU32(bytes.data() + body + 4));
            haveFormat = clip.channels > 0 && clip.sampleRate > 0;
        } else if (id == "data" && haveFormat) {
            clip.samples.resize(size / 2);
            std::memcpy(clip.samples.data(), bytes.data() + body, clip.samples.size() * 2);
            return true;
        }
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no usable format chunk";
    return false;
}

}  // namespace

float AudioClip::Length() const {
    return samples.empty() ? 0 : static_cast<float>(samples.size()) / channels / sampleRate;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::Log("Sound " + file.string() + " is missing");
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    std::string error;
    if (!ParseWav(bytes, *clip, error)) {
        Debug::Log("Sound " + file.string() + " cannot be read: " + error);
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto clip = LoadWav(Folder() / (std::string(name) + ".wav"), std::string(name));
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

void AudioClip::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
    Cache().clear();
}

}  // namespace engine
