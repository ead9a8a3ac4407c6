#pragma once
// Who and which run an analytics event comes from: a random install id made on the first start
// and a run number counted up at every start, kept in "identity.json" in the analytics folder.
#include <filesystem>
#include <string>

namespace platform {

struct AnalyticsIdentity {
    std::string installId;  // 32 hex digits, random, made once per installation
    int runNumber = 0;      // 1 on the first start

    // Reads the folder's identity (making a new one when there is none or it is unreadable),
    // counts this run and stores it again; a folder that takes no writes still gives an identity.
    static AnalyticsIdentity BeginRun(const std::filesystem::path& folder);
};

}  // namespace platform
