#pragma once
// The one analytics operation: an event "USERS" with one key-value parameter.
// Until the analytics services are connected, events go to the debug log and to a record
// that the automation driver reads.
#include <string>
#include <string_view>
#include <vector>

namespace services {

class AnalyticsCustomFunc {
public:
    struct Reported {
        std::string event;
        std::string key;
        std::string value;
    };

    static void ReportEvent(std::string_view key, std::string_view value);  // never fails the caller
    static std::vector<Reported> TakeReported();  // what was reported since the last take
};

}  // namespace services
