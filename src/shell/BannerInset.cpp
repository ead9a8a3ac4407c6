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
    if (placeholder) placeholder->SetSizeDelta({placeholder->SizeDelta().x, units});
    if (area->SizeDelta().y == -units) return;
    area->SetSizeDelta({area->SizeDelta().x, -units});
    area->SetAnchoredPosition({area->AnchoredPosition().x, -units * area->Pivot().y});
}

}  // namespace shell
