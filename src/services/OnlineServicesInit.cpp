/*
 * Starts the initialisation and polls its future each frame; get() rethrows a stored error and
 * empties the future, so the outcome is handled once.
 */
#include "services/OnlineServicesInit.h"

#include <exception>

#include "engine/Debug.h"
#include "platform/OnlineServices.h"

namespace services {

void OnlineServicesInit::Ask() { initialising = platform::OnlineServices::InitializeAsync(environment); }

void OnlineServicesInit::Update() {
    if (!Answered(initialising)) return;
    try {
        initialising.get();
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    }
}

}  // namespace services
