#pragma once
// The second analytics service on the desktop: sends events in batches to an analytics
// collector in the OpenTelemetry logs format (OTLP over HTTP with JSON, POST <endpoint>/v1/logs),
// so any OpenTelemetry Collector and the backends behind one can take them.
//   - Off until an endpoint is set; its dependency check is the endpoint's validity.
//   - Collects only while collection is enabled and the player has consented.
//   - Its own worker thread batches, sends (libcurl), keeps what waits in a bounded queue on disk
//     while the collector cannot be reached, and retries with a growing pause. The calls below
//     only hand data to that thread: none of them waits on the network, but Shutdown, which
//     gives a batch under way a moment to be answered.
//   - The answers are read as OTLP/HTTP says: 429, 502, 503 and 504 (and no answer) are retried,
//     after the collector's Retry-After when it gives one; a redirect keeps the events too (it is
//     never followed); any other 4xx or 5xx drops the batch.
//   - Every record carries a unique "log.record.uid", so a collector can drop a record that a
//     cut-short send left to go again.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class DiskQueue;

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
    double quitWaitSeconds = 1;       // at shutdown, how long a batch under way may still take
};

class OtlpExporter {
public:
    struct Stats {
        std::size_t queued = 0;   // waiting, on disk or in hand
        std::size_t sent = 0;     // accepted by the collector
        std::size_t dropped = 0;  // over the queue's bound or refused by the collector
        bool reachable = true;    // as the last attempt found it
        double retryPauseSeconds = 0;  // the pause before the next attempt, while failing
    };
    using DependencyCheck = std::function<DependencyStatus(const std::string& endpoint)>;

    static OtlpExporter& DefaultInstance();  // the service's single shared instance
    ~OtlpExporter();

    // The endpoint and tuning, with the plain dependency check; the worker starts once collection
    // is on. Main loop, before the check.
    void Configure(ExporterSettings settings);
    void SetDependencyCheck(DependencyCheck check);  // what the asynchronous check runs (a slow service's, in tests)
    std::string Endpoint();  // as configured
    static DependencyStatus CheckEndpoint(std::string_view endpoint);
    // The endpoint kept in <folder>/settings.json ({"endpoint": "…"}); empty when there is none.
    static std::string StoredEndpoint(const std::filesystem::path& folder);
    static std::string LogsUrl(std::string_view endpoint);  // the URL posted to; empty if invalid
    // Completes (on another thread) with the endpoint's status.
    std::shared_future<DependencyStatus> CheckAndFixDependenciesAsync();

    void SetAnalyticsCollectionEnabled(bool enabled);
    // The player's choice; nothing is collected without it. Withdrawn, it forgets what waits (the
    // queue file goes) and cuts a send under way short.
    void SetConsent(bool given);
    bool Collecting() const { return collecting.load(std::memory_order_relaxed); }
    void SetUserProperty(const std::string& name, const std::string& value);  // "user.<name>" on every batch
    void SetResource(const std::string& key, const std::string& value);       // e.g. "user.id", "deployment.environment"

    void LogEvent(std::string_view name);  // an event without parameters
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);

    // Stops the worker: a batch under way has quitWaitSeconds to be answered and is then cut short;
    // what waits stays on disk for the next run.
    void Shutdown();
    Stats GetStats();

private:
    struct Pending {
        std::uint64_t timeUnixNano;
        std::string name;
        std::string parameter;  // empty: none
        std::string value;
    };
    struct Reply {
        int status = 0;          // 0: no answer
        std::string failure;     // why not, or what the collector took only in part
        std::string retryAfter;  // the collector's Retry-After, as it gave it
    };
    class Backoff;
    void Push(Pending event);
    void UpdateCollecting();
    void StartWorker();
    void Work();
    void Forget(DiskQueue& queue, std::unique_lock<std::mutex>& held);
    void Send(DiskQueue& queue, const std::string& url, const ExporterSettings& tuning, Backoff& backoff,
              std::unique_lock<std::mutex>& held);
    std::deque<Pending> TakePending(std::unique_lock<std::mutex>& held);
    std::vector<std::string> Records(const std::deque<Pending>& events);  // one OTLP log record each
    std::string Batch(const std::vector<std::string>& records);           // the request body
    Reply Post(const std::string& url, const std::string& body, long timeoutSeconds);

    std::mutex lock;  // guards everything below but the atomics
    std::condition_variable wake;
    std::condition_variable answered;  // a send has ended
    std::deque<Pending> pending;
    std::map<std::string, std::string> resource;
    ExporterSettings settings;
    bool enabled = false;
    bool consent = false;
    bool stopping = false;
    bool workerIdle = false;  // waiting for events: a new one must wake it
    bool sending = false;     // a request is under way
    bool forgetQueue = false; // consent was withdrawn: the worker drops what waits
    DependencyCheck dependencyCheck;
    Stats stats;
    std::atomic<bool> collecting{false};
    std::atomic<bool> abortTransfer{false};
    std::thread worker;
    std::mt19937_64 uids;  // the worker's: the random part of each record's uid
};

}  // namespace platform
