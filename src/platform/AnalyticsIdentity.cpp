/*
 * Loads the install id and run count from a JSON file, counts the new run and writes both back.
 * Anything unusable in the file leads to a fresh id instead of an error, and the identity is
 * returned even if the write fails. Each call counts as a run, so it belongs once at start.
 */
#include "platform/AnalyticsIdentity.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>

#include "engine/Debug.h"
#include "engine/Files.h"

namespace platform {

namespace {

constexpr const char* kFile = "identity.json";

std::string NewInstallId() {
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 8; ++i) {
        // Each draw gives four digits from its low 16 bits, lowest first: 0x12ab adds "ba21".
        // Eight draws make the 32 digits that IsInstallId demands.
        const unsigned value = entropy();
        for (int nibble = 0; nibble < 4; ++nibble) id += kHex[(value >> (4 * nibble)) & 0xF];
    }
    return id;
}

bool IsInstallId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

AnalyticsIdentity AnalyticsIdentity::BeginRun(const std::filesystem::path& folder) {
    AnalyticsIdentity identity;
    if (const auto text = engine::Files::ReadAllText(folder / kFile)) {
        // With exceptions off, malformed text gives a discarded value, which is not an object and
        // so counts as unknown.
        const nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
        const bool known = stored.is_object() && stored.contains("installId") && stored["installId"].is_string() &&
                           IsInstallId(stored["installId"].get<std::string>());
        if (known) {
            identity.installId = stored["installId"];
            // The count is read only beside a valid id, so a new id starts at run 1.
            if (stored.contains("runs") && stored["runs"].is_number_integer()) identity.runNumber = stored["runs"];
        }
    }
    if (identity.installId.empty()) identity.installId = NewInstallId();
    // A count that is zero, negative or already at the int limit restarts at 1, which avoids
    // overflow.
    identity.runNumber = identity.runNumber > 0 && identity.runNumber < INT32_MAX ? identity.runNumber + 1 : 1;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    const nlohmann::json stored{{"installId", identity.installId}, {"runs", identity.runNumber}};
    if (!engine::Files::WriteAllText(folder / kFile, stored.dump(), &error))
        engine::Debug::Log("Analytics: the install id is not kept (" + error + "); this run uses a new one");
    return identity;
}

}  // namespace platform
