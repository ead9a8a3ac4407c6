#pragma once
// The first analytics service on the desktop: a local event log in the data folder, one JSON
// line per event, {"time":…,"install":…,"run":…,"event":…,"params":{…}}. Each line is appended
// with one write, so a crash never leaves half a line, and the log rotates at a size cap
// ("events.jsonl", then "events.1.jsonl" … the oldest kept file). Main loop only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/AnalyticsIdentity.h"

namespace platform {

struct EventLogSettings {
    std::filesystem::path folder;            // where the log files live
    std::uintmax_t rotateBytes = 1u << 20;   // a file is rotated once it would grow past this
    int keptFiles = 3;                       // the current file and the older ones kept
};

class EventLog {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    static EventLog& DefaultInstance();  // the service's single shared instance

    void Activate(const EventLogSettings& settings, const AnalyticsIdentity& identity);  // opens the log
    void Deactivate();                                                                   // closes it
    bool IsActive() const { return active; }
    const AnalyticsIdentity& Identity() const { return identity; }
    std::filesystem::path CurrentFile() const;

    // Appends the event; throws std::exception when the event cannot be written as JSON (text
    // that is not UTF-8). A folder or disk that refuses the line drops it, with one log line
    // until a line is kept again. Before Activate the event is dropped.
    void LogEvent(std::string_view name, const Parameters& parameters);

private:
    bool Append(const std::string& line);
    void Rotate();
    bool Open();
    void Refuse(const std::string& why);  // logs once per spell of failures

    EventLogSettings settings;
    AnalyticsIdentity identity;
    bool active = false;
    int fd = -1;
    std::uintmax_t size = 0;
    bool refusing = false;
};

}  // namespace platform
