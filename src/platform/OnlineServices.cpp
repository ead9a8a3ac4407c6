/*
 * Checks the environment name on a background thread, stores it under a mutex and passes it to the
 * exporter as a resource attribute; a failed check or a throwing answer step reaches the caller
 * through the future.
 */
#include "platform/OnlineServices.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/OtlpExporter.h"

namespace platform {

namespace {
std::mutex lock;
std::string environmentName;
OnlineServices::Answer answerStep;

bool IsName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}
}  // namespace

std::future<void> OnlineServices::InitializeAsync(std::string environment) {
    Answer answer;
    {
        std::lock_guard held(lock);
        // Copied under the lock and called without it: a later SetAnswer does not change an
        // initialisation already begun, and the step may itself call Environment() without
        // deadlocking on the mutex.
        answer = answerStep;
    }
    return std::async(std::launch::async, [environment, answer = std::move(answer)] {
        if (answer) answer(environment);
        if (!IsName(environment))
            throw std::invalid_argument("the environment name \"" + environment + "\" is not a valid name");
        {
            std::lock_guard held(lock);
            environmentName = environment;
        }
        OtlpExporter::DefaultInstance().SetResource("deployment.environment", environment);
    });
}

void OnlineServices::SetAnswer(Answer answer) {
    std::lock_guard held(lock);
    answerStep = std::move(answer);
}

std::string OnlineServices::Environment() {
    std::lock_guard held(lock);
    return environmentName;
}

}  // namespace platform
