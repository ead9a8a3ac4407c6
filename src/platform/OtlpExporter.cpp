/*
 * Turns events into OTLP log records and posts them in batches from one worker thread. LogEvent
 * stamps an event into pending; Work takes pending, Records serialises it, the DiskQueue holds the
 * result, and Send posts the oldest batch and settles it by the status. Both sides share state
 * under one mutex, which the worker releases for disk and network work. Two atomics stay outside
 * it: collecting, read by each LogEvent, and abortTransfer, polled during a request. Configure
 * switches collection off, so it must come before SetAnalyticsCollectionEnabled.
 */
#include "platform/OtlpExporter.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cctype>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "platform/DiskQueue.h"
#include "engine/SharedLibrary.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFlushWhileWaiting = std::chrono::seconds(5);  // waiting events reach the disk at least this often
// Bounds the memory an answer's body can take; Collect reads and discards what goes beyond it.
constexpr std::size_t kLongestAnswer = 64 * 1024;

// --- libcurl, loaded when a collector's URL is first read -------------------------------------

struct Curl {
    // decltype takes each pointer type from curl.h's prototype without using the function itself,
    // so nothing here has to be linked against libcurl.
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
    decltype(&curl_getdate) getdate;
};

// libcurl's functions, or null (with the reason in *error, when given) if it cannot be loaded.
const Curl* LoadedCurl(std::string* error = nullptr) {
    return engine::SharedLibrary::Bound<Curl>(
        "libcurl.so.4",
        [](engine::SharedLibrary& library, Curl& c) {
            // One missing symbol fails the whole binding, so a caller that holds a table need not
            // test its members one by one.
            if (library.Find(c.globalInit, "curl_global_init") && library.Find(c.url, "curl_url") &&
                library.Find(c.urlSet, "curl_url_set") && library.Find(c.urlGet, "curl_url_get") &&
                library.Find(c.urlCleanup, "curl_url_cleanup") && library.Find(c.free, "curl_free") &&
                library.Find(c.easyInit, "curl_easy_init") && library.Find(c.easySetopt, "curl_easy_setopt") &&
                library.Find(c.easyPerform, "curl_easy_perform") && library.Find(c.easyGetinfo, "curl_easy_getinfo") &&
                library.Find(c.easyStrerror, "curl_easy_strerror") && library.Find(c.easyCleanup, "curl_easy_cleanup") &&
                library.Find(c.slistAppend, "curl_slist_append") && library.Find(c.slistFreeAll, "curl_slist_free_all") &&
                library.Find(c.getdate, "curl_getdate"))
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
    // handle's initialiser reads curl, so curl must stay declared before handle in the class.
    ParsedUrl() : curl(LoadedCurl()), handle(curl ? curl->url() : nullptr) {}
    ~ParsedUrl() {
        if (handle) curl->urlCleanup(handle);
    }
    ParsedUrl(const ParsedUrl&) = delete;
    ParsedUrl& operator=(const ParsedUrl&) = delete;

    bool Set(CURLUPart part, const char* text) { return handle && curl->urlSet(handle, part, text, 0) == CURLUE_OK; }
    // libcurl allocates the text and it has to go back through curl_free, hence the copy. A part
    // the URL lacks comes back as an error code and reads as empty.
    std::string Part(CURLUPart part) const {
        char* text = nullptr;
        if (!handle || curl->urlGet(handle, part, &text, 0) != CURLUE_OK || !text) return {};
        std::string copy(text);
        curl->free(text);
        return copy;
    }

private:
    const Curl* curl;
    CURLU* handle;
};

// The logs URL as log lines show it: its scheme, host, port and path, without the user name,
// the password, the query or the fragment, any of which may carry a secret.
std::string Redacted(const std::string& url) {
    ParsedUrl parsed;
    if (!parsed.Set(CURLUPART_URL, url.c_str())) return "(an invalid URL)";
    const std::string port = parsed.Part(CURLUPART_PORT);
    return parsed.Part(CURLUPART_SCHEME) + "://" + parsed.Part(CURLUPART_HOST) + (port.empty() ? "" : ":" + port) +
           parsed.Part(CURLUPART_PATH);
}

std::uint64_t UnixNanos() {
    // Wall-clock time, because the collector reads it; the pauses and waits use the steady Clock,
    // which a change of the system time does not move.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// --- OTLP JSON ----------------------------------------------------------------------------------

nlohmann::json Attribute(const std::string& key, const std::string& value) {
    return {{"key", key}, {"value", {{"stringValue", value}}}};
}

std::string Dump(const nlohmann::json& value) {
    // Invalid UTF-8 in an event's text becomes the replacement character; the default handler
    // would throw, here on the worker thread, and end the program.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// What an answer means for the batch, as OTLP/HTTP reads it: only a busy collector or a failing
// gateway (or no answer at all) is worth another try. A redirect is no refusal either, but it is
// never followed: the events wait until the collector's own address answers.
enum class Answer { Accepted, Retry, Redirect, Refused };

Answer Read(int status) {
    if (status >= 200 && status < 300) return Answer::Accepted;
    if (status == 0 || status == 429 || status == 502 || status == 503 || status == 504) return Answer::Retry;
    if (status >= 300 && status < 400) return Answer::Redirect;
    return Answer::Refused;
}

// The log line of the first failed attempt that keeps the events.
std::string WaitingLine(Answer answer, int status, const std::string& failure) {
    const std::string kept = "; events wait on disk and go out when it takes them";
    if (answer == Answer::Redirect)
        return "the collector answers with a redirect (" + failure +
               "), which is not followed; events wait on disk until the collector's own address takes them";
    if (status != 0) return "the collector asks to wait (" + failure + ")" + kept;
    return "the collector cannot be reached (" + failure + ")" + kept;
}

// The pause a Retry-After asks for, in seconds (a number of them or an HTTP date); none when it
// is absent or unreadable.
std::optional<double> RetryAfterSeconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // A leading digit selects the seconds form, since an HTTP date starts with a day's name. "120"
    // gives 120, while "12x" leaves characters over and counts as unreadable.
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        std::uint64_t seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (end != text.data() + text.size()) return std::nullopt;
        // A number too large for 64 bits still has all its digits consumed, so it passes the check
        // above and reads as infinity, which Backoff cuts down to the longest pause.
        return error == std::errc() ? static_cast<double>(seconds) : std::numeric_limits<double>::infinity();
    }
    const Curl* curl = LoadedCurl();
    // curl_getdate gives -1 for a text it cannot read, and a missing libcurl is treated the same
    // way. A date already past yields 0 below, which Backoff raises to one second.
    const std::time_t at = curl ? curl->getdate(text.c_str(), nullptr) : -1;
    if (at == -1) return std::nullopt;
    return std::max(0.0, std::difftime(at, std::time(nullptr)));
}

// Keeps the value of the answer's Retry-After header in *found.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* found) {
    // libcurl hands over one header line per call, not null-terminated, so its length comes from
    // here. Returning any other count would make libcurl fail the transfer.
    const std::size_t bytes = size * count;
    auto* retryAfter = static_cast<std::string*>(found);
    std::string_view line(data, bytes);
    constexpr std::string_view kName = "retry-after:";
    const auto sameLetter = [](char wanted, char given) {
        return wanted == std::tolower(static_cast<unsigned char>(given));
    };
    if (line.starts_with("HTTP/")) {
        retryAfter->clear();  // the headers of a further answer (after an interim one) begin
    } else if (line.size() > kName.size() && std::equal(kName.begin(), kName.end(), line.begin(), sameLetter)) {
        line.remove_prefix(kName.size());
        // Trims the blanks and the line end, so " 120\r\n" is kept as "120". At most 64 characters
        // are kept, ample for a number or an HTTP date.
        const auto first = line.find_first_not_of(" \t\r\n");
        const auto last = line.find_last_not_of(" \t\r\n");
        if (first == std::string_view::npos) retryAfter->clear();
        else retryAfter->assign(line.substr(first, std::min<std::size_t>(last - first + 1, 64)));
    }
    return bytes;
}

// A ULID (48 bits of milliseconds, 80 random bits, in Crockford's base 32): unique, and sorted
// by time to the millisecond.
std::string Ulid(std::uint64_t unixNanos, std::mt19937_64& random) {
    // The digits stand in ascending ASCII order, which is what makes comparing two texts the same
    // as comparing their numbers.
    static constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    const unsigned __int128 millis = (unixNanos / 1'000'000) & 0xFFFF'FFFF'FFFF;
    // The time fills bits 80 to 127 and the random part the 80 below: 16 bits from one draw above
    // 64 from another.
    unsigned __int128 bits = (millis << 80) | (static_cast<unsigned __int128>(random() & 0xFFFF) << 64) | random();
    std::string text(26, '0');
    // Written from the right, five bits a digit. 26 digits hold 130 bits, two more than there are,
    // so the first digit carries just three bits and is at most '7'.
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, bits >>= 5) *digit = kDigits[bits & 31];
    return text;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* answer) {
    auto* text = static_cast<std::string*>(answer);
    const std::size_t bytes = size * count;
    // With 60 KiB held, a 16 KiB piece adds its first 4 KiB. The full count is still returned,
    // because a smaller one would make libcurl abort the transfer.
    if (text->size() < kLongestAnswer) text->append(data, std::min(bytes, kLongestAnswer - text->size()));
    return bytes;
}

int Abort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes libcurl end the transfer with an error, which Post reports as status
    // 0. The flag is atomic because other threads set it while the worker is inside the request.
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

// The pause before another try after a failed send: what the collector's Retry-After asks for
// (at least a second, so that "0" cannot make a busy loop, and at most the longest pause), or
// else one that doubles with each failure.
class OtlpExporter::Backoff {
public:
    explicit Backoff(const ExporterSettings& tuning)
        : first(tuning.firstRetrySeconds), longest(tuning.longestRetrySeconds), pause(first) {}
    bool Failing() const { return failing; }
    // Failing without Waiting means the pause is over and a try is due; failing itself lasts until
    // Succeeded. Work and Send both rely on that difference.
    bool Waiting() const { return failing && Clock::now() < next; }
    Clock::time_point Next() const { return next; }
    void Succeeded() {
        failing = false;
        pause = first;
    }
    // With the default settings the pauses run 1, 2, 4 and so on to 256, then 300, as 512 is
    // capped. A Retry-After replaces one pause and leaves the doubling where it stood.
    double Failed(std::optional<double> retryAfter) {  // the pause chosen, in seconds
        double wait = pause;
        if (retryAfter) wait = std::min(std::max(*retryAfter, 1.0), longest);
        else pause = std::min(pause * 2, longest);
        // The wait has to be capped by now: an infinite Retry-After could not be converted to the
        // clock's integer ticks.
        next = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
        failing = true;
        return wait;
    }

private:
    double first, longest, pause;
    Clock::time_point next = Clock::now();
    bool failing = false;
};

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

// Destroying a std::thread that is still joinable terminates the program, so the worker must be
// joined before the members go.
OtlpExporter::~OtlpExporter() { Shutdown(); }

// --- settings ---------------------------------------------------------------------------------

std::string OtlpExporter::LogsUrl(std::string_view endpoint) {
    if (endpoint.empty()) return {};
    ParsedUrl parsed;
    // libcurl wants a null-terminated text, which a string_view does not promise.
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
    // LogsUrl parses with libcurl, so where libcurl cannot be loaded any endpoint that is not
    // empty counts as invalid and the exporter stays off.
    return LogsUrl(endpoint).empty() ? DependencyStatus::UnavailableInvalid : DependencyStatus::Available;
}

std::string OtlpExporter::StoredEndpoint(const std::filesystem::path& folder) {
    const auto text = engine::Files::ReadAllText(folder / "settings.json");
    if (!text) return {};
    // Parsing with exceptions off turns malformed JSON into a discarded value, which is no object
    // and so ends at the log line below.
    const nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
    if (stored.is_object() && stored.contains("endpoint") && stored["endpoint"].is_string()) return stored["endpoint"];
    engine::Debug::Log("Analytics exporter: " + (folder / "settings.json").string() + " has no \"endpoint\" text; the exporter stays off");
    return {};
}

void OtlpExporter::Configure(ExporterSettings wanted) {
    // Joins the worker before the settings change under it, and comes before the lock because
    // Shutdown takes the same non-recursive mutex. It also clears enabled, so UpdateCollecting
    // below leaves collection off; consent and the resource attributes carry over.
    Shutdown();
    std::lock_guard held(lock);
    settings = std::move(wanted);
    dependencyCheck = {};
    stopping = false;
    stats = {};
    UpdateCollecting();
}

std::string OtlpExporter::Endpoint() {
    std::lock_guard held(lock);
    return settings.endpoint;
}

void OtlpExporter::SetDependencyCheck(DependencyCheck check) {
    std::lock_guard held(lock);
    dependencyCheck = std::move(check);
}

std::shared_future<DependencyStatus> OtlpExporter::CheckAndFixDependenciesAsync() {
    std::unique_lock held(lock);
    const std::string endpoint = settings.endpoint;
    DependencyCheck check = dependencyCheck;
    held.unlock();
    if (!check) check = [](const std::string& named) { return CheckEndpoint(named); };
    // Endpoint and check are captured by value and run without the lock, so a slow check holds up
    // neither events nor settings. The async policy forces a thread of its own; a deferred check
    // would run in the caller's get().
    return std::async(std::launch::async, [endpoint, check] { return check(endpoint); }).share();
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
    if (given) return;
    // Withdrawn: nothing that waits may leave any more, and a send under way is cut short.
    pending.clear();
    stats.queued = 0;
    // A live worker owns the queue, so it is told to clear the file itself, and abortTransfer
    // frees it from a request it may be in. With no worker nobody else has the queue open, and it
    // is cleared right here.
    if (worker.joinable()) {
        forgetQueue = true;
        abortTransfer = true;
        wake.notify_all();
    } else {
        DiskQueue(settings.queueFile, settings.maxQueued).Clear();
    }
}

void OtlpExporter::SetUserProperty(const std::string& name, const std::string& value) {
    SetResource("user." + name, value);
}

void OtlpExporter::SetResource(const std::string& key, const std::string& value) {
    std::lock_guard held(lock);
    resource[key] = value;
}

// Called with the lock held.
void OtlpExporter::UpdateCollecting() {
    const bool now = enabled && consent && CheckEndpoint(settings.endpoint) == DependencyStatus::Available;
    // Relaxed order is enough: the flag only says whether to push, and the events themselves pass
    // under the lock.
    collecting.store(now, std::memory_order_relaxed);
    // Switching collection off leaves the worker idle rather than ending it, so switching it on
    // again finds it joinable and does not start a second one.
    if (now && !worker.joinable()) StartWorker();
}

// --- the main loop's side: hand over and go on ------------------------------------------------

void OtlpExporter::LogEvent(std::string_view name) {
    // While collection is off this costs one atomic load, with no lock or copy. The time is taken
    // here, so a record shows when the event happened and not when it was sent.
    if (Collecting()) Push({UnixNanos(), std::string(name), {}, {}});
}

void OtlpExporter::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    if (Collecting()) Push({UnixNanos(), std::string(name), std::string(parameter), std::string(value)});
}

void OtlpExporter::Push(Pending event) {
    bool wakeWorker = false;
    {
        std::lock_guard held(lock);
        // At the bound the oldest event makes room for the newest and is counted as dropped.
        if (pending.size() >= settings.maxQueued) {
            pending.pop_front();
            ++stats.dropped;
        }
        pending.push_back(std::move(event));
        wakeWorker = workerIdle && pending.size() == 1;  // otherwise the worker comes for them on its own
    }
    // Notified after the lock is released, so the woken worker does not run straight into a mutex
    // still held here.
    if (wakeWorker) wake.notify_one();
}

void OtlpExporter::Shutdown() {
    {
        std::unique_lock held(lock);
        // The order matters: stopping keeps a new send from starting, the wait lets the current
        // one finish, and only then does abortTransfer cut it short. With no send under way the
        // wait returns at once.
        stopping = true;
        collecting.store(false, std::memory_order_relaxed);
        wake.notify_all();
        // A batch under way gets a moment to be answered: one the collector takes is not kept
        // to go again in the next run.
        answered.wait_for(held, std::chrono::duration<double>(settings.quitWaitSeconds), [this] { return !sending; });
        abortTransfer = true;
    }
    // Joined without the lock, which the worker needs to leave its loop and take the last pending
    // events.
    if (worker.joinable()) worker.join();
    std::lock_guard held(lock);
    // Left set, this would abort every request of a worker started later.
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
    // libcurl's global set-up runs once per process, before the first worker exists, however often
    // the worker is restarted.
    std::call_once(curlReady, [] {
        if (const Curl* curl = LoadedCurl()) curl->globalInit(CURL_GLOBAL_DEFAULT);
    });
    // Shutdown leaves this set; a worker started with it still set would leave its loop at once.
    // The caller holds the lock, so the new thread waits at its first line until the caller is
    // done.
    stopping = false;
    worker = std::thread([this] { Work(); });
}

// The unused parameter makes the caller show the lock that guards pending. The swap keeps the time
// under it short, whatever the number of events.
std::deque<OtlpExporter::Pending> OtlpExporter::TakePending(std::unique_lock<std::mutex>&) {
    std::deque<Pending> taken;
    taken.swap(pending);
    return taken;
}

std::vector<std::string> OtlpExporter::Records(const std::deque<Pending>& events) {
    std::vector<std::string> records;
    // Runs on the worker without the lock, as uids is used by that thread alone. The uid is fixed
    // here, before the record is queued, so each later try sends the same one.
    for (const Pending& e : events) {
        nlohmann::json attributes = nlohmann::json::array(
            {Attribute("event.name", e.name), Attribute("log.record.uid", Ulid(e.timeUnixNano, uids))});
        if (!e.parameter.empty()) attributes.push_back(Attribute(e.parameter, e.value));
        // Nanoseconds go out as decimal text, the JSON form of 64-bit integers in OTLP; a JSON
        // number read as a double would lose the last digits.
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
        // Takes the lock itself, so it must be called without it. The attributes are those of the
        // moment of sending, also for records left from an earlier run.
        std::lock_guard held(lock);
        for (const auto& [key, value] : resource) attributes.push_back(Attribute(key, value));
    }
    // The records are JSON text already, so the body is joined as text around them: two records
    // give "[r0,r1]" without being parsed again.
    std::string body = R"({"resourceLogs":[{"resource":{"attributes":)" + Dump(attributes) +
                       R"(},"scopeLogs":[{"scope":{"name":"lexorama.analytics","version":"1"},"logRecords":[)";
    for (std::size_t i = 0; i < records.size(); ++i) body += (i ? "," : "") + records[i];
    return body + "]}]}]}";
}

OtlpExporter::Reply OtlpExporter::Post(const std::string& url, const std::string& body, long timeoutSeconds) {
    Reply reply;
    const Curl* library = LoadedCurl(&reply.failure);
    if (!library) return reply;
    CURL* curl = library->easyInit();
    if (!curl) {
        reply.failure = "libcurl cannot start";
        return reply;
    }
    std::string answer;
    curl_slist* headers = library->slistAppend(nullptr, "Content-Type: application/json");
    library->easySetopt(curl, CURLOPT_URL, url.c_str());
    library->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer and does not copy, so body must outlive the request; the size is
    // given so that libcurl need not measure the text.
    library->easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    library->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    library->easySetopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    library->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSeconds, 5L));
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    library->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect is an answer, not a road to take
    library->easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    library->easySetopt(curl, CURLOPT_WRITEDATA, &answer);
    library->easySetopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
    library->easySetopt(curl, CURLOPT_HEADERDATA, &reply.retryAfter);
    // Progress calls are off by default, and without them Abort would not be called and a request
    // could not be cut short.
    library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Abort);
    library->easySetopt(curl, CURLOPT_XFERINFODATA, &abortTransfer);
    const CURLcode result = library->easyPerform(curl);
    long status = 0;
    // Read only after a complete transfer. One cut off after its headers keeps status 0, so Send
    // treats it as unanswered and the records go again under the same uids.
    if (result == CURLE_OK) library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    else reply.failure = library->easyStrerror(result);
    if (result == CURLE_OK && status >= 200 && status < 300) {
        // A 2xx may still report rejected records; the report goes into failure for the log while
        // the status stays a success.
        const nlohmann::json answered = nlohmann::json::parse(answer, nullptr, false);
        if (answered.is_object() && answered.contains("partialSuccess") && answered["partialSuccess"].is_object())
            reply.failure = Dump(answered["partialSuccess"]);
    } else if (result == CURLE_OK) {
        reply.failure = "HTTP " + std::to_string(status);
    }
    // libcurl uses the header list without copying it, so it can be freed only once the request is
    // over.
    library->slistFreeAll(headers);
    library->easyCleanup(curl);
    reply.status = static_cast<int>(status);
    return reply;
}

void OtlpExporter::Work() {
    std::unique_lock held(lock);
    // A private copy lets the loop read the settings without the lock; Configure joins this thread
    // before it replaces them.
    const ExporterSettings tuning = settings;
    const std::string url = LogsUrl(tuning.endpoint);
    held.unlock();
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    uids.seed(seed);
    DiskQueue queue(tuning.queueFile, tuning.maxQueued);
    if (!tuning.queueFile.empty()) queue.Load();
    engine::Debug::Log("Analytics exporter: sending events to " + Redacted(url) +
                       (queue.Size() ? " (" + std::to_string(queue.Size()) + " waiting from before)" : ""));
    Backoff backoff(tuning);
    // Dropped() is a running total, so the stats get only its growth: from 3 to 5 adds 2. What
    // loading the file may have counted is left out.
    std::size_t droppedBefore = queue.Dropped();
    const auto interrupted = [this] { return stopping || forgetQueue; };
    held.lock();
    while (!stopping) {
        if (forgetQueue) {
            Forget(queue, held);
            continue;
        }
        // The lock is held at the top of each round. The wait's predicate also covers an event
        // pushed just before it and a wake-up without cause.
        if (pending.empty() && queue.Size() == 0) {
            stats.queued = 0;
            workerIdle = true;
            wake.wait(held, [&] { return interrupted() || !pending.empty(); });
            workerIdle = false;
            continue;
        }
        const auto now = Clock::now();
        // After a failure it sleeps until the retry is due, but at most five seconds at a time, so
        // a 300-second pause still brings new events to disk. Otherwise it gathers for the batch
        // delay, unless a full batch is ready or a retry is due: those go at once.
        if (backoff.Waiting())
            wake.wait_until(held, std::min(backoff.Next(), now + kFlushWhileWaiting), interrupted);
        else if (!backoff.Failing() && queue.Size() < tuning.maxBatch)
            wake.wait_for(held, std::chrono::duration<double>(tuning.batchDelaySeconds), interrupted);
        if (interrupted()) continue;
        const std::deque<Pending> arrived = TakePending(held);
        // Serialising and writing to disk happen unlocked, so LogEvent does not wait for them.
        held.unlock();
        queue.Push(Records(arrived));
        held.lock();
        // Asked again because the wait may have ended just to flush events while the pause still
        // runs.
        if (!backoff.Waiting()) Send(queue, url, tuning, backoff, held);
        stats.queued = queue.Size() + pending.size();
        stats.dropped += queue.Dropped() - droppedBefore;
        droppedBefore = queue.Dropped();
    }
    // Consent may be withdrawn just before a shutdown, ending the loop before it sees the flag;
    // the queue must still be cleared then.
    if (forgetQueue) {
        Forget(queue, held);
        return;
    }
    const std::deque<Pending> unsent = TakePending(held);
    held.unlock();
    queue.Push(Records(unsent));  // kept for the next run
}

// Consent was withdrawn: what waited on disk goes unsent. Called, and returns, with the lock held.
void OtlpExporter::Forget(DiskQueue& queue, std::unique_lock<std::mutex>& held) {
    // Lowered before the lock is released, so a withdrawal that comes during Clear raises it again
    // and is not lost. During a shutdown abortTransfer stays set for Shutdown to reset.
    forgetQueue = false;
    if (!stopping) abortTransfer = false;
    held.unlock();
    queue.Clear();
    held.lock();
    stats.queued = pending.size();
}

// Posts the oldest batch and settles it by the answer: taken or refused, it leaves the queue;
// otherwise it waits for another try. Called, and returns, with the lock held.
void OtlpExporter::Send(DiskQueue& queue, const std::string& url, const ExporterSettings& tuning, Backoff& backoff,
                        std::unique_lock<std::mutex>& held) {
    // The batch stays in the queue until its answer is known, so a send that is cut short loses
    // nothing.
    const std::vector<std::string> batch = queue.Front(tuning.maxBatch);
    held.unlock();
    const std::string body = Batch(batch);
    held.lock();
    // Batch ran without the lock, so a shutdown or a withdrawal may have come meanwhile. Checking
    // and setting sending under one hold of the lock means Shutdown either prevents the request or
    // waits for it.
    if (stopping || forgetQueue) return;
    sending = true;
    held.unlock();
    const Reply reply = Post(url, body, tuning.timeoutSeconds);
    held.lock();
    sending = false;
    answered.notify_all();
    // While stopping, a real answer is still settled below, so a batch the collector took leaves
    // the queue before the next run.
    if (forgetQueue || (stopping && reply.status == 0)) return;  // the batch is forgotten, or kept for the next run
    held.unlock();
    const Answer answer = Read(reply.status);
    // Read before the backoff changes, so that the log tells only of the first failure and of the
    // recovery, not of each retry.
    const bool wasFailing = backoff.Failing();
    double pause = 0;
    if (answer == Answer::Accepted || answer == Answer::Refused) {
        queue.Pop(batch.size());
        // A refusal also ends the backoff: the collector did answer, and the next batch need not
        // wait.
        backoff.Succeeded();
    } else {
        pause = backoff.Failed(RetryAfterSeconds(reply.retryAfter));
    }
    const std::string prefix = "Analytics exporter: ";
    if (answer == Answer::Accepted && wasFailing)
        engine::Debug::Log(prefix + "the collector answers again; sending the " +
                           std::to_string(queue.Size() + batch.size()) + " events that waited");
    else if (answer == Answer::Accepted && !reply.failure.empty())
        engine::Debug::Log(prefix + "the collector took the batch in part: " + reply.failure);
    else if (answer == Answer::Refused)
        engine::Debug::Log(prefix + "the collector refused " + std::to_string(batch.size()) + " events (" +
                           reply.failure + "); they are dropped");
    else if (answer != Answer::Accepted && !wasFailing)
        engine::Debug::Log(prefix + WaitingLine(answer, reply.status, reply.failure));
    held.lock();
    if (answer == Answer::Accepted) stats.sent += batch.size();
    if (answer == Answer::Refused) stats.dropped += batch.size();
    // A refusal leaves this true as well, since it tells whether the collector answers, not
    // whether it takes the events.
    stats.reachable = !backoff.Failing();
    stats.retryPauseSeconds = pause;
}

}  // namespace platform
