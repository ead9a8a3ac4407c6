/*
 * Sends an event to the event log, then to the exporter, and last keeps a copy in a bounded
 * in-memory record. An exception from either service skips the steps after it, so the record holds
 * only events for which both calls returned normally.
 */
#include "shared/AnalyticsCustomFunc.h"

#include <deque>
#include <exception>

#include "engine/Debug.h"
#include "platform/EventLog.h"
#include "platform/OtlpExporter.h"

namespace shared {

namespace {
constexpr std::size_t kKeptEvents = 10000;  // bounded, for runs nobody reads the record of

std::deque<AnalyticsCustomFunc::Reported>& Record() {
    static std::deque<AnalyticsCustomFunc::Reported> record;
    return record;
}
}  // namespace

void AnalyticsCustomFunc::ReportEvent(std::string_view key, std::string_view value) {
    try {
        const platform::EventLog::Parameters parameters{{std::string(key), std::string(value)}};
        platform::EventLog::DefaultInstance().LogEvent(kEventName, parameters);
        platform::OtlpExporter::DefaultInstance().LogEvent(kEventName, key, value);
        auto& record = Record();
        // At 10000 entries the oldest is dropped to make room; a deque does this without moving
        // the rest.
        if (record.size() >= kKeptEvents) record.pop_front();
        record.push_back({kEventName, std::string(key), std::string(value)});
    } catch (const std::exception& e) {
        engine::Debug::Log("ex.Message : " + std::string(e.what()));
    }
}

std::vector<AnalyticsCustomFunc::Reported> AnalyticsCustomFunc::TakeReported() {
    auto& record = Record();
    std::vector<Reported> taken(record.begin(), record.end());
    // The entries were copied out above, so clearing here makes the next take start with later
    // events only.
    record.clear();
    return taken;
}

}  // namespace shared
