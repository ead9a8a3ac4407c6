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

#include "engine/Debug.h"

namespace platform {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

std::filesystem::path FileNumbered(const std::filesystem::path& folder, int n) {
    return folder / (n == 0 ? std::string("events.jsonl") : "events." + std::to_string(n) + ".jsonl");
}

}  // namespace

EventLog& EventLog::DefaultInstance() {
    static EventLog instance;
    return instance;
}

void EventLog::Activate(const EventLogSettings& wanted, const AnalyticsIdentity& who) {
    Deactivate();
    settings = wanted;
    identity = who;
    active = true;
    refusing = false;
    Open();
}

void EventLog::Deactivate() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    active = false;
}

std::filesystem::path EventLog::CurrentFile() const { return FileNumbered(settings.folder, 0); }

void EventLog::LogEvent(std::string_view name, const Parameters& parameters) {
    if (!active) return;
    const nlohmann::json event{{"time", UtcNow()},
                               {"install", identity.installId},
                               {"run", identity.runNumber},
                               {"event", name},
                               {"params", parameters}};
    std::string line = event.dump();  // throws on text that is not UTF-8
    line += '\n';
    if (Append(line)) refusing = false;
}

bool EventLog::Open() {
    std::error_code ec;
    std::filesystem::create_directories(settings.folder, ec);
    fd = ::open(CurrentFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Refuse(std::string("cannot open ") + CurrentFile().string() + ": " + std::strerror(errno));
        return false;
    }
    struct stat info {};
    size = ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return true;
}

void EventLog::Rotate() {
    ::close(fd);
    fd = -1;
    std::error_code ec;
    std::filesystem::remove(FileNumbered(settings.folder, settings.keptFiles - 1), ec);
    for (int n = settings.keptFiles - 2; n >= 0; --n)
        std::filesystem::rename(FileNumbered(settings.folder, n), FileNumbered(settings.folder, n + 1), ec);
    Open();
}

// One write per line: the kernel appends it whole or, on a full disk, the part it took is cut off again.
bool EventLog::Append(const std::string& line) {
    if (fd < 0 && !Open()) return false;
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
    const int why = written < 0 ? errno : ENOSPC;
    if (written > 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        ::close(fd);  // the cut failed: the next line starts a fresh descriptor after the torn one
        fd = -1;
    }
    Refuse("cannot append to " + CurrentFile().string() + ": " + std::strerror(why));
    return false;
}

void EventLog::Refuse(const std::string& why) {
    if (refusing) return;
    refusing = true;
    engine::Debug::Log("Event log: " + why + "; events are dropped until the log takes lines again");
}

}  // namespace platform
