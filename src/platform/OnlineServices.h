#pragma once
// The online-services layer on the desktop: it holds the environment name ("production") that
// the analytics exporter tags every batch with as "deployment.environment".
#include <functional>
#include <future>
#include <string>

namespace platform {

class OnlineServices {
public:
    OnlineServices() = delete;

    // Completes once the layer is up; its get() throws std::invalid_argument for an empty
    // environment name or one with characters other than letters, digits, '-', '_' and '.'.
    static std::future<void> InitializeAsync(std::string environment);
    static std::string Environment();  // empty until initialised

    using Answer = std::function<void(const std::string& environment)>;
    // What the initialisation waits on before it takes the name, on its own thread, and may
    // throw (a slow or failing service's answer, in tests); empty: nothing.
    static void SetAnswer(Answer answer);
};

}  // namespace platform
