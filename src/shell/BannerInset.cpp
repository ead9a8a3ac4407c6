#include "shell/BannerInset.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "platform/AdvertisingAdapter.h"

namespace shell {

// From the scene's first frame, which runs its late steps before it is laid out and drawn; every
// frame after, as the space changes with the screen's size or when a banner is destroyed.
void BannerInset::LateUpdate() {
    const platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    const float pixels = adapter ? adapter->TopBannerSpace() : 0;
    const float units = pixels / canvas->ScaleFactor();
    if (placeholder) placeholder->sizeDelta.y = units;
    if (area->sizeDelta.y == -units) return;
    area->sizeDelta.y = -units;
    area->anchoredPosition.y = -units * area->pivot.y;
}

}  // namespace shell
