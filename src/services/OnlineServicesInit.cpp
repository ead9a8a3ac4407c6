/*
 * Starts an asynchronous initialisation and polls its future once a frame with a zero wait, so no
 * frame is held up.
 */
#include "services/OnlineServicesInit.h"

#include <chrono>
#include <exception>

#include "engine/Debug.h"
#include "platform/OnlineServices.h"

namespace services {

void OnlineServicesInit::Start() { initialising = platform::OnlineServices::InitializeAsync(environment); }

void OnlineServicesInit::Update() {
    if (!initialising.valid() || initialising.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
        // get() rethrows a stored exception and leaves the future invalid, so later updates return
        // at the check above.
        initialising.get();
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    }
}

}  // namespace services
