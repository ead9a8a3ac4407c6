/*
 * Holds the reference to the live adapter, set on Awake and dropped on OnDestroy, and tests
 * whether the device can run the advertising.
 */
#include "platform/AdvertisingAdapter.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace platform {

namespace {
engine::Ref<AdvertisingAdapter> instance;
}

AdvertisingAdapter* AdvertisingAdapter::Instance() { return instance.Get(); }

bool AdvertisingAdapter::IsValidSDK() {
    const std::string os = engine::Application::OperatingSystem();
    return !(os.compare(0, 16, "Android OS 8.1.0") == 0 && engine::Application::SystemMemorySize() < 1024);
}

void AdvertisingAdapter::Awake() {
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject);
}

void AdvertisingAdapter::OnDestroy() {
    // If another adapter has registered since, its reference must survive this one's destruction.
    if (instance.Get() == this) instance = {};
}

}  // namespace platform
