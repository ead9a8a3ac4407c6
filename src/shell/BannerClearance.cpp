#include "shell/BannerClearance.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "platform/AdvertisingAdapter.h"

namespace shell {

void BannerClearance::LateUpdate() {
    if (auto* adapter = platform::AdvertisingAdapter::Instance())
        adapter->KeepTopClear((panel->sizeDelta.y - panel->anchoredPosition.y) * canvas->ScaleFactor());
}

void BannerClearance::OnDestroy() {
    if (auto* adapter = platform::AdvertisingAdapter::Instance()) adapter->KeepTopClear(0);
}

}  // namespace shell
