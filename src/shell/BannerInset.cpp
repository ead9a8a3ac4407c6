/*
 * Turns the top banner's pixel height into canvas units each frame and shortens the area by that
 * much.
 */
#include "shell/BannerInset.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "platform/AdvertisingAdapter.h"

namespace shell {

void BannerInset::LateUpdate() {
    const platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    const float pixels = adapter ? adapter->TopBannerHeight() : 0;
    const float units = pixels / canvas->ScaleFactor();
    if (area->sizeDelta.y == -units) return;
    area->sizeDelta.y = -units;
    // The shift by the pivot keeps the lower edge in place. With a pivot of 0.5 and 100 units, the
    // area is 100 shorter and its pivot 50 lower, so just the top edge moves.
    area->anchoredPosition.y = -units * area->pivot.y;
}

}  // namespace shell
