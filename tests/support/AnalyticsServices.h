#pragma once
// Both analytics services switched on for one test: the event log in a scratch folder and the
// exporter sending quick batches to a local test collector, with what each one received.
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/EventLog.h"
#include "platform/OtlpExporter.h"
#include "shared/AnalyticsCustomFunc.h"
#include "support/ScratchFolder.h"
#include "support/TestCollector.h"

class AnalyticsServices {
public:
    using Report = std::pair<std::string, std::string>;  // key, value

    AnalyticsServices() {
        platform::EventLog::DefaultInstance().Activate({.folder = folder.Path()}, {"0123456789abcdef0123456789abcdef", 1});
        auto& exporter = platform::OtlpExporter::DefaultInstance();
        exporter.Configure({.endpoint = collector.Endpoint(), .maxQueued = 1000, .batchDelaySeconds = 0.005});
        exporter.SetConsent(true);
        exporter.SetAnalyticsCollectionEnabled(true);
        shared::AnalyticsCustomFunc::TakeReported();
    }
    ~AnalyticsServices() {
        platform::OtlpExporter::DefaultInstance().Configure({});  // stopped, and no collector named for later tests
        platform::EventLog::DefaultInstance().Deactivate();
    }

    // The reports the event log took since the last call; each must be one "USERS" event with one parameter.
    std::vector<Report> TakeLogged() {
        platform::EventLog::DefaultInstance().Flush();
        std::vector<std::string> lines;
        std::ifstream in(platform::EventLog::DefaultInstance().CurrentFile());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::vector<Report> taken;
        for (std::size_t i = logged; i < lines.size(); ++i) {
            const nlohmann::json event = nlohmann::json::parse(lines[i]);
            const auto& params = event["params"];
            if (event["event"] != "USERS" || params.size() != 1) taken.push_back({"(not one USERS parameter)", lines[i]});
            else taken.push_back({params.begin().key(), params.begin().value()});
        }
        logged = lines.size();
        return taken;
    }

    // The reports the collector took since the last call, once `expected` of them have arrived.
    std::vector<Report> TakeCollected(std::size_t expected) {
        collector.WaitForRecords(collected + expected);
        const auto records = collector.Records();
        std::vector<Report> taken;
        for (std::size_t i = collected; i < records.size(); ++i) {
            auto attributes = TestCollector::Attributes(records[i]);
            const bool users = records[i]["eventName"] == "USERS" && attributes.erase("event.name") &&
                               attributes.erase("log.record.uid") && attributes.size() == 1;
            if (!users) taken.push_back({"(not one USERS parameter)", records[i].dump()});
            else taken.push_back(*attributes.begin());
        }
        collected = records.size();
        return taken;
    }

    ScratchFolder folder;
    TestCollector collector;

private:
    std::size_t logged = 0;
    std::size_t collected = 0;
};
