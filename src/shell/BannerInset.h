#pragma once
// Keeps a stretched interface area clear of the banners along the top of the screen from the
// scene's first frame, whether one has loaded yet or not: the area's top edge stays below the
// space the adapter keeps for them, so a menu's top bar is never under an advert and nothing
// moves when one arrives. A calm placeholder strip fills the space meanwhile (the banner covers
// it). Without an adapter or a top banner the area fills its parent.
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
    engine::RectTransform* placeholder = nullptr;  // a strip along the parent's top edge

    void LateUpdate() override;  // before the frame's layout
};

}  // namespace shell
