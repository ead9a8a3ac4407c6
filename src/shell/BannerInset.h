#pragma once
// Keeps a stretched interface area clear of the banners shown along the top of the screen: the
// area's top edge follows the bottom of the tallest one, so a menu's top bar is never under an
// advert. Without an adapter or a top banner the area fills its parent.
#include "engine/Behaviour.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace shell {

class BannerInset : public engine::Behaviour {
public:
    engine::RectTransform* area = nullptr;  // stretched over its parent; on this object
    engine::Canvas* canvas = nullptr;       // the area's canvas, for pixels to canvas units

    void LateUpdate() override;  // before the frame's layout
};

}  // namespace shell
