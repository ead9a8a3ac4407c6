/*
 * Runs an HTTP server on a thread of its own and keeps what is posted to it, so a test can wait
 * for log records and then inspect them. The post handler runs on the server's threads and shares
 * the answer settings, the counters and the stored records with the test's calls under one mutex.
 * A condition variable wakes whoever waits for a held request, a release or new records. The
 * readers return copies, so a test can go through them while more requests come in.
 */
#include "support/TestCollector.h"

namespace {
constexpr auto kLongestWait = std::chrono::seconds(10);
}

TestCollector::TestCollector(int wanted) {
    server.Post("/v1/logs", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock guard(lock);
        ++waiting;
        changed.notify_all();
        // The wait gives up the mutex, so Release and further requests can get in. When nothing is
        // held the condition is already true and the lock is never let go.
        changed.wait_for(guard, kLongestWait, [this] { return !holding; });
        --waiting;
        ++requests;
        // Read after the wait, so a SetStatus made while a request is held decides that request's
        // answer too.
        response.status = status;
        for (const auto& [name, value] : headers) response.set_header(name, value);
        response.set_content("{}", "application/json");
        // A batch refused once and then sent again counts twice in requests but is stored once.
        if (status == 200) {
            // With exceptions off, malformed JSON gives a discarded value: it is kept among the
            // bodies but, not being an object, adds no records.
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            bodies.push_back(body);
            if (body.is_object())
                for (const auto& resource : body.value("resourceLogs", nlohmann::json::array()))
                    for (const auto& scope : resource.value("scopeLogs", nlohmann::json::array()))
                        for (const auto& record : scope.value("logRecords", nlohmann::json::array()))
                            records.push_back(record);
        }
        changed.notify_all();
    });
    port = wanted ? (server.bind_to_port("127.0.0.1", wanted) ? wanted : 0) : server.bind_to_any_port("127.0.0.1");
    serving = std::thread([this] { server.listen_after_bind(); });
    while (port && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // stop() needs a running server
}

TestCollector::~TestCollector() {
    // Comes before stop and join, which would otherwise wait for a held handler to run out its ten
    // seconds.
    Release();
    server.stop();
    serving.join();
}

void TestCollector::SetStatus(int answer, httplib::Headers answerHeaders) {
    std::lock_guard guard(lock);
    status = answer;
    headers = std::move(answerHeaders);
}

void TestCollector::Hold() {
    std::lock_guard guard(lock);
    holding = true;
}

void TestCollector::Release() {
    {
        // Changing the flag under the lock keeps a handler from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard guard(lock);
        holding = false;
    }
    changed.notify_all();
}

bool TestCollector::WaitForRecords(std::size_t count) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, kLongestWait, [&] { return records.size() >= count; });
}

bool TestCollector::WaitUntilHeld() {
    std::unique_lock guard(lock);
    // A handler that is not held raises and lowers waiting without giving up the lock, so it goes
    // unseen here.
    return changed.wait_for(guard, kLongestWait, [&] { return waiting > 0; });
}

std::vector<nlohmann::json> TestCollector::Records() {
    std::lock_guard guard(lock);
    return records;
}

std::vector<nlohmann::json> TestCollector::Bodies() {
    std::lock_guard guard(lock);
    return bodies;
}

int TestCollector::Requests() {
    std::lock_guard guard(lock);
    return requests;
}

std::map<std::string, std::string> TestCollector::Attributes(const nlohmann::json& record) {
    std::map<std::string, std::string> found;
    // A value of another kind, such as an intValue, reads as empty text, and the last of several
    // equal keys wins.
    for (const auto& a : record.value("attributes", nlohmann::json::array()))
        found[a.value("key", "")] = a["value"].value("stringValue", "");
    return found;
}
