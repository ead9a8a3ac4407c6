/*
 * Checks an environment name on another thread, keeps it under a mutex and sets it as a resource
 * on the default exporter.
 */
#include "platform/OnlineServices.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

#include "platform/OtlpExporter.h"

namespace platform {

namespace {
std::mutex lock;
std::string environmentName;

bool IsName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}
}  // namespace

std::future<void> OnlineServices::InitializeAsync(std::string environment) {
    // The future of std::async waits for its task when destroyed, so a discarded result blocks the
    // caller; an exception stays in it until get().
    return std::async(std::launch::async, [environment] {
        if (!IsName(environment))
            throw std::invalid_argument("the environment name \"" + environment + "\" is not a valid name");
        {
            std::lock_guard held(lock);
            environmentName = environment;
        }
        OtlpExporter::DefaultInstance().SetResource("deployment.environment", environment);
    });
}

std::string OnlineServices::Environment() {
    std::lock_guard held(lock);
    return environmentName;
}

}  // namespace platform
