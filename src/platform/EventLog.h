#pragma once
// The first analytics service on the desktop: a local event log in the data folder, one JSON
// line per event, {"time":…,"install":…,"run":…,"event":…,"params":{…}}. Events are handed to
// the log's own writer thread (the main loop never waits on the disk), which appends each line
// with one write, so a crash never leaves half a line, and rotates the log at a size cap
// ("events.jsonl", then "events.1.jsonl" … up to the kept number of files).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/AnalyticsIdentity.h"

namespace platform {

struct EventLogSettings {
    std::filesystem::path folder;            // where the log files live
    std::uintmax_t rotateBytes = 1u << 20;   // a file is rotated once it would grow past this
    int keptFiles = 3;                       // the current file and the older ones kept
    std::size_t maxWaiting = 10000;          // events waiting for the writer; more are dropped
};

class EventLog {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    static EventLog& DefaultInstance();  // the service's single shared instance
    ~EventLog();

    void Activate(const EventLogSettings& settings, const AnalyticsIdentity& identity);  // starts the writer
    void Deactivate();  // writes what waits, then stops the writer
    bool IsActive() const { return active; }
    const AnalyticsIdentity& Identity() const { return identity; }
    std::filesystem::path CurrentFile() const;

    // Hands the event to the writer. Throws std::invalid_argument for text that is not UTF-8 (it
    // could not be written as JSON); the event is then not logged. Before Activate it is dropped.
    // A folder or disk that refuses lines drops them, with one log line until a line is kept again.
    void LogEvent(std::string_view name, const Parameters& parameters);
    void Flush();  // returns once every event handed over so far is written (or dropped)

private:
    struct Waiting {
        std::int64_t unixMillis;
        std::string name;
        Parameters parameters;
    };
    void Write();
    std::string Line(const Waiting& event) const;
    bool Append(const std::string& line);
    void Rotate();
    bool Open();
    void Refuse(const std::string& why);  // logs once per spell of failures

    EventLogSettings settings;
    AnalyticsIdentity identity;
    bool active = false;
    // Shared with the writer.
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable written;
    std::deque<Waiting> waiting;
    std::uint64_t handedOver = 0;
    std::uint64_t done = 0;
    bool writerIdle = false;
    bool stopping = false;
    bool overflowNoticed = false;
    std::thread writer;
    // The writer's own.
    int fd = -1;
    std::uintmax_t size = 0;
    bool refusing = false;
};

}  // namespace platform
