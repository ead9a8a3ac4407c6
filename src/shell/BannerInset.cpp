#include "shell/BannerInset.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "platform/AdvertisingAdapter.h"

namespace shell {

void BannerInset::Start() {
    Keep();
}

// Every frame too: the space changes when the screen does, or when a banner is destroyed.
void BannerInset::LateUpdate() {
    Keep();
}

void BannerInset::Keep() {
    const platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    const float pixels = adapter ? adapter->TopBannerSpace() : 0;
    const float units = pixels / canvas->ScaleFactor();
    if (placeholder) placeholder->sizeDelta.y = units;
    if (area->sizeDelta.y == -units) return;
    area->sizeDelta.y = -units;
    area->anchoredPosition.y = -units * area->pivot.y;
}

}  // namespace shell
