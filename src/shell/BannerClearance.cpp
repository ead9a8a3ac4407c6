/*
 * Tells the advertising adapter how many pixels the panel takes up at the top, and gives them back
 * on destruction.
 */
#include "shell/BannerClearance.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "platform/AdvertisingAdapter.h"

namespace shell {

void BannerClearance::LateUpdate() {
    const float pixels = (panel->SizeDelta().y - panel->AnchoredPosition().y) * canvas->ScaleFactor();
    if (pixels == kept) return;
    auto* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter) return;
    adapter->KeepTopClear(pixels);
    // Updated only after the hand-over, so a missing adapter is tried again next frame.
    kept = pixels;
}

void BannerClearance::OnDestroy() {
    if (auto* adapter = platform::AdvertisingAdapter::Instance()) adapter->KeepTopClear(0);
}

}  // namespace shell
