#include "engine/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <vorbis/vorbisfile.h>

#include "engine/Debug.h"
#include "engine/FileBytes.h"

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

// Set when the program ends: a decode under way on a worker stops at its next chunk.
std::atomic<bool> quitting{false};

// Ogg Vorbis decoded to 16-bit samples straight into the clip.
bool DecodeOgg(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    clip.channels = info->channels;
    clip.sampleRate = static_cast<int>(info->rate);
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    clip.samples.resize(frames > 0 ? static_cast<std::size_t>(frames) * static_cast<std::size_t>(clip.channels) : 0);
    std::size_t filled = 0;
    int section = 0;
    while (filled < clip.samples.size() && !quitting) {
        const long got = ov_read(&vorbis, reinterpret_cast<char*>(clip.samples.data() + filled),
                                 static_cast<int>((clip.samples.size() - filled) * 2), 0, 2, 1, &section);
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got) / 2;
    }
    ov_clear(&vorbis);
    clip.samples.resize(filled);
    if (filled == 0 || clip.channels <= 0 || clip.sampleRate <= 0) {
        error = "no samples could be decoded";
        return false;
    }
    return true;
}

// A clip read from its file, or why there is none (the line to log).
struct Outcome {
    std::shared_ptr<const AudioClip> clip;
    std::string problem;
};

Outcome ReadWav(const std::filesystem::path& file, std::string name) {
    const std::optional<std::string> bytes = FileBytes::Read(file);
    if (!bytes) return {nullptr, "Sound " + file.string() + " is missing"};
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    std::string error;
    if (!ParseWav(*bytes, *clip, error)) return {nullptr, "Sound " + file.string() + " cannot be read: " + error};
    return {clip, {}};
}

Outcome ReadOgg(const std::filesystem::path& file, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    std::string error;
    if (!DecodeOgg(file, *clip, error)) return {nullptr, "Sound " + file.string() + " cannot be read: " + error};
    return {clip, {}};
}

Outcome ReadNamed(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path ogg = folder / (name + ".ogg");
    std::error_code unreadable;
    return std::filesystem::is_regular_file(ogg, unreadable) ? ReadOgg(ogg, name) : ReadWav(folder / (name + ".wav"), name);
}

std::shared_ptr<const AudioClip> Logged(Outcome outcome) {
    if (!outcome.clip) Debug::Log(outcome.problem);
    return outcome.clip;
}

// Sounds decoded ahead on a few worker threads, started by the first request; the queue is
// taken in the order asked (PrefetchAll asks for the longest first). A Load of a sound still in
// the queue reads it itself rather than wait behind the others. Nothing waits for the workers at
// exit: a decode under way stops at its next chunk.
class Prefetcher {
public:
    ~Prefetcher() {
        quitting = true;
        Stop();
    }

    void Queue(std::filesystem::path folder, std::string name) {
        std::lock_guard lock(mutex);
        if (Knows(name)) return;
        queue.push_back({std::move(name), std::move(folder)});
        if (workers.size() < kWorkers) workers.emplace_back([this] { Work(); });
        wake.notify_one();
    }

    // Whether name waits in the queue or is being decoded.
    bool Pending(std::string_view name) {
        std::lock_guard lock(mutex);
        return running.contains(name) || std::ranges::any_of(queue, [name](const Job& job) { return job.name == name; });
    }

    // The outcome for name when it was asked for: waited for if under way; none if it never was
    // asked for, or was still queued (taken off: the caller reads it).
    std::optional<Outcome> Take(std::string_view name) {
        std::unique_lock lock(mutex);
        std::erase_if(queue, [name](const Job& job) { return job.name == name; });
        finished.wait(lock, [&] { return !running.contains(name); });
        const auto it = done.find(name);
        if (it == done.end()) return std::nullopt;
        std::optional<Outcome> outcome = std::move(it->second);
        done.erase(it);
        return outcome;
    }

    // Forgets the queue and what is decoded, and waits for the workers to end their decodes.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            queue.clear();
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& worker : workers) worker.join();
        workers.clear();
        done.clear();
        stopping = false;
    }

private:
    static constexpr std::size_t kWorkers = 6;  // two music loops and the short sounds beside them
    struct Job {
        std::string name;
        std::filesystem::path folder;
    };

    bool Knows(std::string_view name) const {
        return std::ranges::any_of(queue, [name](const Job& job) { return job.name == name; }) ||
               running.contains(name) || done.contains(name);
    }

    void Work() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            running.insert(job.name);
            lock.unlock();
            Outcome outcome = ReadNamed(job.folder, job.name);
            lock.lock();
            running.erase(job.name);
            if (!quitting) done.emplace(std::move(job.name), std::move(outcome));
            finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, finished;
    std::deque<Job> queue;
    std::set<std::string, std::less<>> running;
    std::map<std::string, Outcome, std::less<>> done;
    std::vector<std::thread> workers;
    bool stopping = false;
};

Prefetcher& Ahead() {
    static Prefetcher prefetcher;
    return prefetcher;
}

}  // namespace

float AudioClip::Length() const {
    return samples.empty() ? 0 : static_cast<float>(samples.size()) / channels / sampleRate;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    return Logged(ReadWav(file, std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::LoadOgg(const std::filesystem::path& file, std::string name) {
    return Logged(ReadOgg(file, std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::optional<Outcome> outcome = Ahead().Take(name);
    if (!outcome) outcome = ReadNamed(Folder(), std::string(name));
    auto clip = Logged(std::move(*outcome));
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

void AudioClip::Prefetch(std::string_view name) {
    if (!Cache().contains(name)) Ahead().Queue(Folder(), std::string(name));
}

// The biggest files first: the music loops take longest, and the first scene starts one.
void AudioClip::PrefetchAll() {
    std::vector<std::pair<std::uintmax_t, std::string>> sounds;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        const auto extension = entry.path().extension();
        if (extension == ".ogg" || extension == ".wav") sounds.emplace_back(entry.file_size(error), entry.path().stem().string());
    }
    std::ranges::sort(sounds, std::greater{});
    for (const auto& [size, name] : sounds) Prefetch(name);
}

bool AudioClip::Decoding(std::string_view name) { return !Cache().contains(name) && Ahead().Pending(name); }

void AudioClip::SetFolder(std::filesystem::path folder) {
    Ahead().Stop();  // waits for the decodes under way
    Folder() = std::move(folder);
    Cache().clear();
}

}  // namespace engine
