/*
 * Takes named events from callers, stamps them with the time and appends them as JSON lines to a
 * file from a background thread. LogEvent checks the text and queues it under the lock; Write
 * swaps out the whole queue, releases the lock and passes each event through Line and Append, so
 * slow disk work doesn't hold up callers. Two running counts, handedOver and done, let Flush wait
 * for a point in the stream. The descriptor and file size are used without the lock, as they
 * belong to the writer until Deactivate has joined it.
 */
#include "platform/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Files.h"

namespace platform {

namespace {

std::int64_t UnixMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Uses gmtime_r because it fills a caller's struct instead of a shared static one. For 1500 ms the
// seconds are 1 and the remainder 500, giving 1970-01-01T00:00:01.500Z.
std::string UtcTime(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF), as JSON needs.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // can't start a sequence.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) return false;
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t point = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, so it is
        // refused as overlong.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (point < kLeast[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

void RequireUtf8(std::string_view text) {
    if (!IsUtf8(text)) throw std::invalid_argument("the event log takes only UTF-8 text: \"" + std::string(text) + "\"");
}

std::filesystem::path FileNumbered(const std::filesystem::path& folder, int n) {
    return folder / (n == 0 ? std::string("events.jsonl") : "events." + std::to_string(n) + ".jsonl");
}

}  // namespace

EventLog& EventLog::DefaultInstance() {
    static EventLog instance;
    return instance;
}

EventLog::~EventLog() { Deactivate(); }

// Settings and identity are read by the writer without the lock, so they change only after the
// previous writer has been joined and before the new one starts.
void EventLog::Activate(const EventLogSettings& wanted, const AnalyticsIdentity& who) {
    Deactivate();
    settings = wanted;
    identity = who;
    refusing = false;
    overflowNoticed = false;
    stopping = false;
    active = true;
    writer = std::thread([this] { Write(); });
}

// The writer leaves its loop only with an empty queue, so the join also waits for queued events.
// The descriptor is closed after it, when no write can still be using it.
void EventLog::Deactivate() {
    if (!active) return;
    {
        std::lock_guard held(lock);
        stopping = true;
    }
    wake.notify_all();
    writer.join();
    active = false;
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::filesystem::path EventLog::CurrentFile() const { return FileNumbered(settings.folder, 0); }

void EventLog::LogEvent(std::string_view name, const Parameters& parameters) {
    if (!active) return;
    // All text is checked before the queue is touched, so a throw leaves nothing half queued.
    RequireUtf8(name);
    for (const auto& [key, value] : parameters) {
        RequireUtf8(key);
        RequireUtf8(value);
    }
    bool wakeWriter = false;
    {
        std::lock_guard held(lock);
        if (waiting.size() >= settings.maxWaiting) {
            waiting.pop_front();
            // A dropped event counts as done; otherwise done could never catch up with handedOver
            // and Flush would wait forever.
            ++done;
            if (!overflowNoticed) engine::Debug::Log("Event log: the writer falls behind; the oldest waiting events are dropped");
            overflowNoticed = true;
        }
        waiting.push_back({UnixMillis(), std::string(name), parameters});
        ++handedOver;
        // A busy writer needs no signal: it tests the queue again under the lock before it sleeps.
        wakeWriter = writerIdle;
    }
    if (wakeWriter) wake.notify_one();
}

void EventLog::Flush() {
    std::unique_lock held(lock);
    const std::uint64_t target = handedOver;
    written.wait(held, [&] { return done >= target || !active; });
}

void EventLog::Write() {
    std::unique_lock held(lock);
    while (true) {
        writerIdle = true;
        wake.wait(held, [this] { return stopping || !waiting.empty(); });
        writerIdle = false;
        // Stopping alone doesn't end the loop; events still queued are taken as one more batch
        // first.
        if (waiting.empty()) break;  // stopping, with everything written
        std::deque<Waiting> batch;
        batch.swap(waiting);
        held.unlock();
        for (const Waiting& event : batch)
            if (Append(Line(event))) refusing = false;
        held.lock();
        done += batch.size();
        overflowNoticed = false;
        written.notify_all();
    }
}

std::string EventLog::Line(const Waiting& event) const {
    const nlohmann::json line{{"time", UtcTime(event.unixMillis)},
                              {"install", identity.installId},
                              {"run", identity.runNumber},
                              {"event", event.name},
                              {"params", event.parameters}};
    // The install id hasn't been through RequireUtf8; with the replace handler bad bytes in it
    // become substitutes instead of an exception on the writer thread.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

bool EventLog::Open() {
    std::error_code ec;
    std::filesystem::create_directories(settings.folder, ec);
    // A FIFO, device or link put where the log belongs is refused rather than waited on or written through.
    std::string why;
    fd = engine::Files::OpenRegular(CurrentFile(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, &why);
    if (fd < 0) {
        Refuse(why);
        return false;
    }
    struct stat info {};
    // Starts from the existing length, so bytes from earlier runs count towards the rotation
    // limit.
    size = ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return true;
}

void EventLog::Rotate() {
    ::close(fd);
    fd = -1;
    std::error_code ec;
    // Renaming starts from the oldest file so none is overwritten before it has moved. With
    // keptFiles 3, events.2 is removed, events.1 becomes events.2, and events.jsonl becomes
    // events.1.
    std::filesystem::remove(FileNumbered(settings.folder, settings.keptFiles - 1), ec);
    for (int n = settings.keptFiles - 2; n >= 0; --n)
        std::filesystem::rename(FileNumbered(settings.folder, n), FileNumbered(settings.folder, n + 1), ec);
    Open();
}

// One write per line: the kernel appends it whole or, on a full disk, the part it took is cut off again.
bool EventLog::Append(const std::string& line) {
    if (fd < 0 && !Open()) return false;
    // An empty file is never rotated, so a line longer than the limit still gets written, in a
    // file of its own.
    if (size > 0 && size + line.size() > settings.rotateBytes && settings.keptFiles > 1) {
        Rotate();
        if (fd < 0) return false;
    }
    ssize_t written = 0;
    do written = ::write(fd, line.data(), line.size());
    while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(line.size())) {
        size += line.size();
        return true;
    }
    // A short write sets no errno, so it is reported as a full disk.
    const int why = written < 0 ? errno : ENOSPC;
    if (written > 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        ::close(fd);  // the cut failed: the next line starts a fresh descriptor after the torn one
        fd = -1;
    }
    Refuse("cannot append to " + CurrentFile().string() + ": " + std::strerror(why));
    return false;
}

// Write clears the flag after the next successful append, which lets a later spell of failures be
// logged again.
void EventLog::Refuse(const std::string& why) {
    if (refusing) return;
    refusing = true;
    engine::Debug::Log("Event log: " + why + "; events are dropped until the log takes lines again");
}

}  // namespace platform
