/*
 * Collects named events on the caller's thread and posts them in JSON batches from a worker
 * thread. LogEvent appends to pending under the lock; Work swaps that list out, turns it into
 * record texts, puts them in a DiskQueue and sends from the queue's front, removing a batch only
 * once the collector has accepted or finally refused it. Configure comes first, and the worker
 * starts when collection is enabled, consent is given and the endpoint is valid. Shutdown joins
 * the worker, which moves the last pending events into the queue. The lock is never held during a
 * transfer or while records are queued.
 */
#include "platform/OtlpExporter.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "platform/DiskQueue.h"
#include "engine/SharedLibrary.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
// An upper bound on one wait during a long retry pause: with 60 seconds to go, Work still wakes
// every 5 to move new events into the queue.
constexpr auto kFlushWhileWaiting = std::chrono::seconds(5);  // waiting events reach the disk at least this often
constexpr std::size_t kLongestAnswer = 64 * 1024;

// --- libcurl, loaded when a collector's URL is first read -------------------------------------

struct Curl {
    // decltype does not evaluate its operand, so the table takes its exact types from curl's
    // header without needing the library at link time.
    decltype(&curl_global_init) globalInit;
    decltype(&curl_url) url;
    decltype(&curl_url_set) urlSet;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_cleanup) urlCleanup;
    decltype(&curl_free) free;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

// libcurl's functions, or null (with the reason in *error, when given) if it cannot be loaded.
const Curl* LoadedCurl(std::string* error = nullptr) {
    return engine::SharedLibrary::Bound<Curl>(
        "libcurl.so.4",
        [](engine::SharedLibrary& library, Curl& c) {
            // The chain stops at the first function not found and reports failure, so users of the
            // table need not test single pointers.
            if (library.Find(c.globalInit, "curl_global_init") && library.Find(c.url, "curl_url") &&
                library.Find(c.urlSet, "curl_url_set") && library.Find(c.urlGet, "curl_url_get") &&
                library.Find(c.urlCleanup, "curl_url_cleanup") && library.Find(c.free, "curl_free") &&
                library.Find(c.easyInit, "curl_easy_init") && library.Find(c.easySetopt, "curl_easy_setopt") &&
                library.Find(c.easyPerform, "curl_easy_perform") && library.Find(c.easyGetinfo, "curl_easy_getinfo") &&
                library.Find(c.easyStrerror, "curl_easy_strerror") && library.Find(c.easyCleanup, "curl_easy_cleanup") &&
                library.Find(c.slistAppend, "curl_slist_append") && library.Find(c.slistFreeAll, "curl_slist_free_all"))
                return true;
            engine::Debug::Log("Analytics exporter: " + library.Error());
            return false;
        },
        error);
}

// --- URLs -------------------------------------------------------------------------------------

// A URL taken apart by libcurl; every part reads as empty when libcurl is missing.
class ParsedUrl {
public:
    ParsedUrl() : curl(LoadedCurl()), handle(curl ? curl->url() : nullptr) {}
    ~ParsedUrl() {
        if (handle) curl->urlCleanup(handle);
    }
    ParsedUrl(const ParsedUrl&) = delete;
    ParsedUrl& operator=(const ParsedUrl&) = delete;

    // A null text clears the part, which Redacted relies on.
    bool Set(CURLUPart part, const char* text) { return handle && curl->urlSet(handle, part, text, 0) == CURLUE_OK; }
    std::string Part(CURLUPart part) const {
        char* text = nullptr;
        if (!handle || curl->urlGet(handle, part, &text, 0) != CURLUE_OK || !text) return {};
        // The text belongs to libcurl and must go back through its own free, hence the copy.
        std::string copy(text);
        curl->free(text);
        return copy;
    }

private:
    // Must stay declared before handle: members are initialised in this order, and the handle is
    // made through this pointer.
    const Curl* curl;
    CURLU* handle;
};

// The logs URL with its user name and password left out, for log lines.
std::string Redacted(const std::string& url) {
    ParsedUrl parsed;
    if (!parsed.Set(CURLUPART_URL, url.c_str())) return "(an invalid URL)";
    // Only the user name and password are cleared; a path or query stays visible in the log.
    parsed.Set(CURLUPART_USER, nullptr);
    parsed.Set(CURLUPART_PASSWORD, nullptr);
    return parsed.Part(CURLUPART_URL);
}

std::uint64_t UnixNanos() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// --- OTLP JSON ----------------------------------------------------------------------------------

nlohmann::json Attribute(const std::string& key, const std::string& value) {
    // The doubled inner braces make an object, {"stringValue": value}; a single pair would make an
    // array of two strings.
    return {{"key", key}, {"value", {{"stringValue", value}}}};
}

std::string Dump(const nlohmann::json& value) {
    // Event texts may hold invalid UTF-8. The default handler would throw, which on the worker
    // thread would end the program; this one puts in the replacement character.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Tells a passing failure from a final one; 0 means no complete answer came. A 503 keeps the batch
// for another try, a 400 gives it up. A 2xx is not retryable either, so callers test for success
// separately.
bool Retryable(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* answer) {
    auto* text = static_cast<std::string*>(answer);
    const std::size_t bytes = size * count;
    // Text past the limit is thrown away, yet the full byte count is returned: libcurl treats a
    // smaller count as a write error and fails the transfer.
    if (text->size() < kLongestAnswer) text->append(data, std::min(bytes, kLongestAnswer - text->size()));
    return bytes;
}

int Abort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl give up the transfer, so Shutdown need not sit out the
    // request's timeout.
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    }
    return "?";
}

OtlpExporter& OtlpExporter::DefaultInstance() {
    static OtlpExporter instance;
    return instance;
}

// Destroying a std::thread that is still joinable terminates the program, so the worker is joined
// first.
OtlpExporter::~OtlpExporter() { Shutdown(); }

// --- settings ---------------------------------------------------------------------------------

std::string OtlpExporter::LogsUrl(std::string_view endpoint) {
    if (endpoint.empty()) return {};
    ParsedUrl parsed;
    const std::string text(endpoint);
    if (!parsed.Set(CURLUPART_URL, text.c_str())) return {};
    const std::string scheme = parsed.Part(CURLUPART_SCHEME);
    if ((scheme != "http" && scheme != "https") || parsed.Part(CURLUPART_HOST).empty()) return {};
    std::string path = parsed.Part(CURLUPART_PATH);
    if (!path.ends_with("/v1/logs")) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        path += "/v1/logs";
        if (!parsed.Set(CURLUPART_PATH, path.c_str())) return {};
    }
    return parsed.Part(CURLUPART_URL);
}

DependencyStatus OtlpExporter::CheckEndpoint(std::string_view endpoint) {
    if (endpoint.empty()) return DependencyStatus::UnavailableMissing;
    // LogsUrl is also empty when libcurl cannot be loaded, so a well-formed endpoint then counts
    // as UnavailableInvalid.
    return LogsUrl(endpoint).empty() ? DependencyStatus::UnavailableInvalid : DependencyStatus::Available;
}

std::string OtlpExporter::StoredEndpoint(const std::filesystem::path& folder) {
    const auto text = engine::Files::ReadAllText(folder / "settings.json");
    // A missing file is the normal "not set up" case and stays silent; a file without a usable
    // endpoint is logged below.
    if (!text) return {};
    const nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
    // Broken JSON parses to a discarded value, which is no object. contains has to come before the
    // lookup, since reading a missing key of a const object is undefined.
    if (stored.is_object() && stored.contains("endpoint") && stored["endpoint"].is_string()) return stored["endpoint"];
    engine::Debug::Log("Analytics exporter: " + (folder / "settings.json").string() + " has no \"endpoint\" text; the exporter stays off");
    return {};
}

void OtlpExporter::Configure(ExporterSettings wanted) {
    // The old worker has to be gone before settings change, as it works on its own copy. Shutdown
    // also clears enabled, so collection must be switched on again afterwards; consent is kept.
    Shutdown();
    std::lock_guard held(lock);
    settings = std::move(wanted);
    stopping = false;
    stats = {};
    UpdateCollecting();
}

std::string OtlpExporter::Endpoint() {
    std::lock_guard held(lock);
    return settings.endpoint;
}

std::shared_future<DependencyStatus> OtlpExporter::CheckAndFixDependenciesAsync() {
    const std::string endpoint = Endpoint();
    // The task gets its own copy of the endpoint and touches no member. The last shared_future to
    // go waits for the task to end.
    return std::async(std::launch::async, [endpoint] { return CheckEndpoint(endpoint); }).share();
}

void OtlpExporter::SetAnalyticsCollectionEnabled(bool on) {
    std::lock_guard held(lock);
    enabled = on;
    UpdateCollecting();
}

void OtlpExporter::SetConsent(bool given) {
    std::lock_guard held(lock);
    consent = given;
    UpdateCollecting();
}

void OtlpExporter::SetUserProperty(const std::string& name, const std::string& value) {
    // The name id ends up under user.id, the same key SetResource("user.id", …) writes; the later
    // call wins.
    SetResource("user." + name, value);
}

void OtlpExporter::SetResource(const std::string& key, const std::string& value) {
    std::lock_guard held(lock);
    resource[key] = value;
}

// Called with the lock held.
void OtlpExporter::UpdateCollecting() {
    // The two switches are tested first, so the endpoint is not parsed, nor libcurl needed, while
    // either is off.
    const bool now = enabled && consent && CheckEndpoint(settings.endpoint) == DependencyStatus::Available;
    collecting.store(now, std::memory_order_relaxed);
    // Switching collection off does not stop a running worker: it goes on sending what is queued,
    // and is found joinable when collection returns.
    if (now && !worker.joinable()) StartWorker();
}

// --- the main loop's side: hand over and go on ------------------------------------------------

void OtlpExporter::LogEvent(std::string_view name) {
    // The time is taken here, not at sending, so an event that waits for hours keeps its own
    // moment.
    if (Collecting()) Push({UnixNanos(), std::string(name), {}, {}});
}

void OtlpExporter::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    if (Collecting()) Push({UnixNanos(), std::string(name), std::string(parameter), std::string(value)});
}

void OtlpExporter::Push(Pending event) {
    bool wakeWorker = false;
    {
        std::lock_guard held(lock);
        // At the bound the oldest event makes room for the new one.
        if (pending.size() >= settings.maxQueued) {
            pending.pop_front();
            ++stats.dropped;
        }
        pending.push_back(std::move(event));
        // Only the first event after an idle spell needs a wake-up. During a batch delay or a
        // retry pause the worker wakes by its own timer.
        wakeWorker = workerIdle && pending.size() == 1;  // otherwise the worker comes for them on its own
    }
    if (wakeWorker) wake.notify_one();
}

void OtlpExporter::Shutdown() {
    {
        std::lock_guard held(lock);
        stopping = true;
        collecting.store(false, std::memory_order_relaxed);
        // stopping ends the worker's waits, while this flag ends a transfer in progress; both are
        // needed for a prompt join.
        abortTransfer = true;
    }
    wake.notify_all();
    // Joined without the lock, because the worker needs it to finish. A second call finds nothing
    // to join.
    if (worker.joinable()) worker.join();
    std::lock_guard held(lock);
    // Left set, it would cut off the next worker's first transfer.
    abortTransfer = false;
    enabled = false;
}

OtlpExporter::Stats OtlpExporter::GetStats() {
    std::lock_guard held(lock);
    return stats;
}

// --- the worker -------------------------------------------------------------------------------

void OtlpExporter::StartWorker() {
    static std::once_flag curlReady;
    // Global setup runs once per process and before the first transfer; workers started after a
    // later Configure skip it.
    std::call_once(curlReady, [] {
        if (const Curl* curl = LoadedCurl()) curl->globalInit(CURL_GLOBAL_DEFAULT);
    });
    stopping = false;
    // The caller still holds the lock, so the new thread waits at its first line until the caller
    // is done.
    worker = std::thread([this] { Work(); });
}

std::deque<OtlpExporter::Pending> OtlpExporter::TakePending(std::unique_lock<std::mutex>&) {
    // A swap takes constant time, so LogEvent is hardly held up however many events wait. The
    // parameter only shows that the caller holds the lock.
    std::deque<Pending> taken;
    taken.swap(pending);
    return taken;
}

std::vector<std::string> OtlpExporter::Records(const std::deque<Pending>& events) {
    std::vector<std::string> records;
    for (const Pending& e : events) {
        nlohmann::json attributes = nlohmann::json::array({Attribute("event.name", e.name)});
        if (!e.parameter.empty()) attributes.push_back(Attribute(e.parameter, e.value));
        // OTLP's JSON form writes 64-bit integers as decimal strings, as many JSON readers would
        // round such large numbers.
        const std::string time = std::to_string(e.timeUnixNano);
        records.push_back(Dump({{"timeUnixNano", time}, {"observedTimeUnixNano", time}, {"severityNumber", 9},
                                {"severityText", "INFO"}, {"eventName", e.name}, {"body", {{"stringValue", e.name}}},
                                {"attributes", attributes}}));
    }
    return records;
}

std::string OtlpExporter::Batch(const std::vector<std::string>& records) {
    nlohmann::json attributes = nlohmann::json::array({Attribute("service.name", "lexorama")});
    {
        // Takes the lock itself, so it must be called without it. Resources are read at sending
        // time: events left from an earlier run carry the present values.
        std::lock_guard held(lock);
        for (const auto& [key, value] : resource) attributes.push_back(Attribute(key, value));
    }
    // The records are finished JSON texts, so the body is joined as text around them instead of
    // being parsed and written again.
    std::string body = R"({"resourceLogs":[{"resource":{"attributes":)" + Dump(attributes) +
                       R"(},"scopeLogs":[{"scope":{"name":"lexorama.analytics","version":"1"},"logRecords":[)";
    for (std::size_t i = 0; i < records.size(); ++i) body += (i ? "," : "") + records[i];
    return body + "]}]}]}";
}

int OtlpExporter::Post(const std::string& url, const std::string& body, long timeoutSeconds, std::string* failure) {
    // failure must not be null here, unlike in LoadedCurl, since later steps write to it
    // unchecked.
    const Curl* library = LoadedCurl(failure);
    if (!library) return 0;
    CURL* curl = library->easyInit();
    if (!curl) {
        *failure = "libcurl cannot start";
        return 0;
    }
    std::string answer;
    curl_slist* headers = library->slistAppend(nullptr, "Content-Type: application/json");
    // easySetopt is variadic and converts nothing, so each value needs the exact type its option
    // reads: 1L and 0L for long, curl_off_t for the size.
    library->easySetopt(curl, CURLOPT_URL, url.c_str());
    library->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so body has to outlive the transfer; the same holds for
    // headers, freed after it.
    library->easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    library->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    library->easySetopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    library->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSeconds, 5L));
    // Keeps libcurl from using signals for timeouts, which does not suit a program with several
    // threads.
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    library->easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    library->easySetopt(curl, CURLOPT_WRITEDATA, &answer);
    // Progress reports are off by default, and without them Abort would never be called.
    library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Abort);
    library->easySetopt(curl, CURLOPT_XFERINFODATA, &abortTransfer);
    const CURLcode result = library->easyPerform(curl);
    // Stays 0 when the transfer fails, which Retryable reads as "try again".
    long status = 0;
    if (result == CURLE_OK) library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    else *failure = library->easyStrerror(result);
    if (result == CURLE_OK && status >= 200 && status < 300) {
        // An answer that is not JSON, or was cut at the size limit, parses to a discarded value
        // and is passed over.
        const nlohmann::json reply = nlohmann::json::parse(answer, nullptr, false);
        if (reply.is_object() && reply.contains("partialSuccess") && reply["partialSuccess"].is_object())
            *failure = Dump(reply["partialSuccess"]);
    } else if (result == CURLE_OK) {
        *failure = "HTTP " + std::to_string(status);
    }
    library->slistFreeAll(headers);
    library->easyCleanup(curl);
    return static_cast<int>(status);
}

void OtlpExporter::Work() {
    std::unique_lock held(lock);
    // Settings are copied once, so the loop reads them without the lock; the lock is then released
    // before the queue is loaded.
    const ExporterSettings tuning = settings;
    const std::string url = LogsUrl(tuning.endpoint);
    held.unlock();
    DiskQueue queue(tuning.queueFile, tuning.maxQueued);
    if (!tuning.queueFile.empty()) queue.Load();
    engine::Debug::Log("Analytics exporter: sending events to " + Redacted(url) +
                       (queue.Size() ? " (" + std::to_string(queue.Size()) + " waiting from before)" : ""));
    const auto firstRetry = std::chrono::duration<double>(tuning.firstRetrySeconds);
    auto retryPause = firstRetry;
    Clock::time_point nextAttempt = Clock::now();
    bool failing = false;
    std::size_t droppedBefore = queue.Dropped();
    held.lock();
    while (!stopping) {
        // With nothing pending and nothing queued the worker sleeps without a timeout, until Push
        // or Shutdown wakes it.
        if (pending.empty() && queue.Size() == 0) {
            stats.queued = 0;
            workerIdle = true;
            wake.wait(held, [&] { return stopping || !pending.empty(); });
            workerIdle = false;
            continue;
        }
        // A failing worker waits for its next attempt in short stretches; a healthy one waits a
        // moment to gather a batch. With a full batch queued there is no wait, so a backlog goes
        // out back to back.
        const auto now = Clock::now();
        if (failing && now < nextAttempt)
            wake.wait_until(held, std::min(nextAttempt, now + kFlushWhileWaiting), [&] { return stopping; });
        else if (!failing && queue.Size() < tuning.maxBatch)
            wake.wait_for(held, std::chrono::duration<double>(tuning.batchDelaySeconds), [&] { return stopping; });
        if (stopping) break;
        const std::deque<Pending> arrived = TakePending(held);
        held.unlock();
        queue.Push(Records(arrived));
        // This wake-up was only for moving events into the queue; the next attempt is not due yet.
        if (failing && Clock::now() < nextAttempt) {
            held.lock();
            stats.queued = queue.Size() + pending.size();
            continue;
        }
        const std::vector<std::string> batch = queue.Front(tuning.maxBatch);
        std::string failure;
        const int status = Post(url, Batch(batch), tuning.timeoutSeconds, &failure);
        const bool accepted = status >= 200 && status < 300;
        // Popped only after the answer, so a batch that fails for the moment stays at the front
        // and is sent again.
        if (accepted || !Retryable(status)) queue.Pop(batch.size());
        // The batch is already popped, so its size is added back: of 450 waiting, 250 remain and
        // 200 were just sent.
        if (accepted && failing)
            engine::Debug::Log("Analytics exporter: the collector answers again; sending the " +
                               std::to_string(queue.Size() + batch.size()) + " events that waited");
        else if (accepted && !failure.empty())
            engine::Debug::Log("Analytics exporter: the collector took the batch in part: " + failure);
        else if (!accepted && !Retryable(status))
            engine::Debug::Log("Analytics exporter: the collector refused " + std::to_string(batch.size()) +
                               " events (" + failure + "); they are dropped");
        else if (!accepted && !failing)
            engine::Debug::Log("Analytics exporter: the collector cannot be reached (" + failure +
                               "); events wait on disk and go out when it answers");
        if (Retryable(status) && !accepted) {
            // The pause is used before it is doubled. With the defaults the waits run 1, 2, 4 and
            // so on to 256 seconds, then stay at 300.
            nextAttempt = Clock::now() + std::chrono::duration_cast<Clock::duration>(retryPause);
            retryPause = std::min(retryPause * 2, std::chrono::duration<double>(tuning.longestRetrySeconds));
        } else {
            retryPause = firstRetry;
        }
        failing = !accepted && Retryable(status);
        held.lock();
        if (accepted) stats.sent += batch.size();
        if (!accepted && !Retryable(status)) stats.dropped += batch.size();
        stats.reachable = !failing;
        stats.queued = queue.Size() + pending.size();
        // The queue's count is taken as a running total, so only its growth since the last pass is
        // added.
        stats.dropped += queue.Dropped() - droppedBefore;
        droppedBefore = queue.Dropped();
    }
    const std::deque<Pending> unsent = TakePending(held);
    held.unlock();
    queue.Push(Records(unsent));  // kept for the next run
}

}  // namespace platform
