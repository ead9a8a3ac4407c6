#include "platform/AdvertisingAdapter.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace platform {

namespace {
engine::Ref<AdvertisingAdapter> instance;
}

AdvertisingAdapter* AdvertisingAdapter::Instance() { return instance.Get(); }

void AdvertisingAdapter::Awake() {
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject);
}

void AdvertisingAdapter::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

}  // namespace platform
