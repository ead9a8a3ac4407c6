#pragma once
// The second analytics service on the desktop: sends events in batches to an analytics
// collector in the OpenTelemetry logs format (OTLP over HTTP with JSON, POST <endpoint>/v1/logs),
// so any OpenTelemetry Collector and the backends behind one can take them.
//   - Off until an endpoint is set; its dependency check is the endpoint's validity.
//   - Collects only while collection is enabled and the player has consented.
//   - Its own worker thread batches, sends (libcurl), keeps what waits in a bounded queue on disk
//     while the collector cannot be reached, and retries with a growing pause. The calls below
//     only hand data to that thread: none of them waits on the network.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid };
const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableMissing", …

struct ExporterSettings {
    std::string endpoint;             // "http://host:4318" (…/v1/logs is added) or the whole logs URL; empty: off
    std::filesystem::path queueFile;  // the on-disk queue; empty: memory only
    std::size_t maxQueued = 10000;    // events kept while the collector cannot be reached
    std::size_t maxBatch = 200;       // events per request
    double batchDelaySeconds = 1;     // how long a batch gathers events before it goes
    double firstRetrySeconds = 1;     // the pause after a failed send, doubled up to the longest
    double longestRetrySeconds = 300;
    long timeoutSeconds = 10;         // one request, connection included
};

class OtlpExporter {
public:
    struct Stats {
        std::size_t queued = 0;   // waiting, on disk or in hand
        std::size_t sent = 0;     // accepted by the collector
        std::size_t dropped = 0;  // over the queue's bound or refused by the collector
        bool reachable = true;    // as the last attempt found it
    };

    static OtlpExporter& DefaultInstance();  // the service's single shared instance
    ~OtlpExporter();

    // The endpoint and tuning; the worker starts once collection is on. Main loop, before the check.
    void Configure(ExporterSettings settings);
    std::string Endpoint();  // as configured
    static DependencyStatus CheckEndpoint(std::string_view endpoint);
    // The endpoint kept in <folder>/settings.json ({"endpoint": "…"}); empty when there is none.
    static std::string StoredEndpoint(const std::filesystem::path& folder);
    static std::string LogsUrl(std::string_view endpoint);  // the URL posted to; empty if invalid
    // Completes (on another thread) with the endpoint's status.
    std::shared_future<DependencyStatus> CheckAndFixDependenciesAsync();

    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetConsent(bool given);  // the player's choice; nothing is collected without it
    bool Collecting() const { return collecting.load(std::memory_order_relaxed); }
    void SetUserProperty(const std::string& name, const std::string& value);  // "user.<name>" on every batch
    void SetResource(const std::string& key, const std::string& value);       // e.g. "user.id", "deployment.environment"

    void LogEvent(std::string_view name);  // an event without parameters
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);

    // Stops the worker (a transfer under way is cut short); what waits stays on disk for the next run.
    void Shutdown();
    Stats GetStats();

private:
    struct Pending {
        std::uint64_t timeUnixNano;
        std::string name;
        std::string parameter;  // empty: none
        std::string value;
    };
    void Push(Pending event);
    void UpdateCollecting();
    void StartWorker();
    void Work();
    std::deque<Pending> TakePending(std::unique_lock<std::mutex>& held);
    static std::vector<std::string> Records(const std::deque<Pending>& events);  // one OTLP log record each
    std::string Batch(const std::vector<std::string>& records);                  // the request body
    int Post(const std::string& url, const std::string& body, long timeoutSeconds, std::string* failure);

    std::mutex lock;  // guards everything below but the atomics
    std::condition_variable wake;
    std::deque<Pending> pending;
    std::map<std::string, std::string> resource;
    ExporterSettings settings;
    bool enabled = false;
    bool consent = false;
    bool stopping = false;
    bool workerIdle = false;  // waiting for events: a new one must wake it
    Stats stats;
    std::atomic<bool> collecting{false};
    std::atomic<bool> abortTransfer{false};
    std::thread worker;
};

}  // namespace platform
