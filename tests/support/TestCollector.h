#pragma once
// A local OpenTelemetry logs collector for tests: an HTTP server (cpp-httplib) on the loopback
// that takes OTLP/HTTP JSON at /v1/logs and keeps every log record it receives. It can answer
// with another status and headers (Retry-After, a redirect's Location) or hold requests until
// released (a slow collector).
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Until the condition holds or ten seconds have passed; whether it holds. For what the exporter's
// and the collector's threads do.
template <class Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}

class TestCollector {
public:
    explicit TestCollector(int port = 0);  // 0: any free port
    ~TestCollector();

    int Port() const { return port; }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port); }
    // What later requests are answered with (200 at first, no headers of note).
    void SetStatus(int status, httplib::Headers headers = {});
    void Hold();                 // requests wait until Release (or ten seconds)
    void Release();

    // Waits (at most ten seconds) until count records have arrived; whether they did.
    bool WaitForRecords(std::size_t count);
    bool WaitUntilHeld();                   // a request is waiting in Hold (at most ten seconds)
    std::vector<nlohmann::json> Records();  // every accepted log record, in arrival order
    std::vector<nlohmann::json> Bodies();   // every accepted request body
    int Requests();                         // requests answered so far, of any status

    // A record's attributes as key -> text.
    static std::map<std::string, std::string> Attributes(const nlohmann::json& record);

private:
    httplib::Server server;
    std::thread serving;
    int port = 0;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<nlohmann::json> records;
    std::vector<nlohmann::json> bodies;
    int status = 200;
    httplib::Headers headers;
    int requests = 0;
    bool holding = false;
    int waiting = 0;
};
