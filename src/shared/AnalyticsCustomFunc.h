#pragma once
// The one analytics operation: an event "USERS" with one key-value parameter, sent to both
// analytics services (the event log, then the exporter). The events handed to both are also
// kept in a bounded record that the automation driver reads.
#include <string>
#include <string_view>
#include <vector>

namespace shared {

class AnalyticsCustomFunc {
public:
    struct Reported {
        std::string event;
        std::string key;
        std::string value;
    };

    static constexpr const char* kEventName = "USERS";

    // Never fails the caller: an error of either service is caught and logged as "ex.Message : …";
    // when the first service raises, the second gets nothing for this report.
    static void ReportEvent(std::string_view key, std::string_view value);
    static std::vector<Reported> TakeReported();  // what was reported since the last take
};

}  // namespace shared
