/*
 * Writes reported events to the debug log and appends them to an in-memory list that a reader
 * empties in one go.
 */
#include "services/AnalyticsCustomFunc.h"

#include "engine/Debug.h"

namespace services {

namespace {
constexpr std::size_t kKeptEvents = 10000;  // bounded, for runs nobody reads the record of

std::vector<AnalyticsCustomFunc::Reported>& Record() {
    static std::vector<AnalyticsCustomFunc::Reported> record;
    return record;
}
}  // namespace

void AnalyticsCustomFunc::ReportEvent(std::string_view key, std::string_view value) {
    engine::Debug::Log("Analytics USERS " + std::string(key) + " = " + std::string(value));
    auto& record = Record();
    // At 10000 entries the oldest goes before the new one is added, so the bound is never
    // exceeded.
    if (record.size() >= kKeptEvents) record.erase(record.begin());
    record.push_back({"USERS", std::string(key), std::string(value)});
}

std::vector<AnalyticsCustomFunc::Reported> AnalyticsCustomFunc::TakeReported() {
    std::vector<Reported> taken;
    // The swap hands the entries over without copying them and leaves the record empty.
    taken.swap(Record());
    return taken;
}

}  // namespace services
