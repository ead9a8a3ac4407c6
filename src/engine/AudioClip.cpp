#include "engine/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <vorbis/vorbisfile.h>

#include "engine/Debug.h"
#include "engine/FileBytes.h"
#include "engine/Files.h"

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

// Set when the program ends: a decode under way on the worker stops at its next chunk.
std::atomic<bool> quitting{false};
std::atomic<std::size_t> decodes{0};

// Ogg Vorbis decoded to 16-bit samples straight into the clip.
bool DecodeOgg(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    ++decodes;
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

// Whether the file opens as an Ogg stream whose first packet is a Vorbis identification header:
// the first page's 27 header bytes, its segment table, then "\x01vorbis". Nothing is decoded.
bool HasVorbisHeader(const std::filesystem::path& file) {
    const int fd = Files::OpenRegular(file, O_RDONLY);
    if (fd < 0) return false;
    char head[27 + 255 + 7];
    const ssize_t got = read(fd, head, sizeof head);
    close(fd);
    constexpr std::string_view kPage = "OggS", kVorbis = "\x01vorbis";
    if (got < 27 || std::string_view(head, 4) != kPage) return false;
    const std::size_t packet = 27 + static_cast<unsigned char>(head[26]);
    return static_cast<std::size_t>(got) >= packet + kVorbis.size() &&
           std::string_view(head + packet, kVorbis.size()) == kVorbis;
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

std::shared_ptr<const AudioClip> Logged(Outcome outcome) {
    if (!outcome.clip) Debug::Log(outcome.problem);
    return outcome.clip;
}

}  // namespace

// Decoded once, by whoever comes first: call_once holds a second caller until the first is done.
struct AudioClip::Encoded {
    std::filesystem::path file;
    std::once_flag once;
    std::atomic<bool> done{false};
    std::atomic<bool> queued{false};  // handed to the prefetch worker
    AudioClip pcm;

    const AudioClip& Decode() {
        std::call_once(once, [this] {
            std::string error;
            if (!DecodeOgg(file, pcm, error)) {
                pcm.samples.clear();
                Debug::Log("Sound " + file.string() + " cannot be read: " + error);
            }
            done = true;
        });
        return pcm;
    }
};

namespace {

// Sounds decoded ahead on one worker thread, started by the first request, in the order asked
// (PrefetchAll asks for the longest first). A first play of a sound still queued decodes it
// itself rather than wait behind the others. Nothing waits for the worker at exit: a decode
// under way stops at its next chunk.
class Prefetcher {
public:
    ~Prefetcher() {
        quitting = true;
        Stop();
    }

    void Queue(std::shared_ptr<AudioClip::Encoded> clip) {
        std::lock_guard lock(mutex);
        if (clip->queued.exchange(true)) return;
        queue.push_back(std::move(clip));
        if (!worker.joinable()) {
            worker = std::thread([this] { Work(); });
            // Named as the process's thread list shows it.
            pthread_setname_np(worker.native_handle(), AudioClip::kPrefetchThread);
        }
        wake.notify_one();
    }

    // Forgets the queue and waits for the worker to end its decode.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            queue.clear();
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        stopping = false;
    }

private:
    void Work() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            std::shared_ptr<AudioClip::Encoded> clip = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            clip->Decode();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<AudioClip::Encoded>> queue;
    std::thread worker;
    bool stopping = false;
};

Prefetcher& Ahead() {
    static Prefetcher prefetcher;
    return prefetcher;
}

}  // namespace

float AudioClip::Length() const {
    const AudioClip& pcm = Decoded();
    return pcm.samples.empty() ? 0 : static_cast<float>(pcm.samples.size()) / pcm.channels / pcm.sampleRate;
}

const AudioClip& AudioClip::Decoded() const { return encoded ? encoded->Decode() : *this; }

bool AudioClip::IsDecoded() const { return !encoded || encoded->done; }

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    return Logged(ReadWav(file, std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::LoadOgg(const std::filesystem::path& file, std::string name) {
    if (!HasVorbisHeader(file))
        return Logged({nullptr, "Sound " + file.string() + " cannot be read: not an Ogg Vorbis file"});
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->encoded = std::make_shared<Encoded>();
    clip->encoded->file = file;
    clip->encoded->pcm.name = std::move(name);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::filesystem::path ogg = Folder() / (std::string(name) + ".ogg");
    std::error_code unreadable;
    auto clip = std::filesystem::is_regular_file(ogg, unreadable)
                    ? LoadOgg(ogg, std::string(name))
                    : LoadWav(Folder() / (std::string(name) + ".wav"), std::string(name));
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
}

void AudioClip::Prefetch(std::string_view name) {
    const std::shared_ptr<const AudioClip> clip = Load(name);
    if (clip && clip->encoded && !clip->encoded->done) Ahead().Queue(clip->encoded);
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

bool AudioClip::Decoding(std::string_view name) {
    const auto it = Cache().find(name);
    return it != Cache().end() && it->second->encoded && it->second->encoded->queued &&
           !it->second->encoded->done;
}

void AudioClip::SetFolder(std::filesystem::path folder) {
    Ahead().Stop();  // waits for the decode under way
    Folder() = std::move(folder);
    Cache().clear();
}

std::size_t AudioClip::DecodeCount() { return decodes; }

}  // namespace engine
