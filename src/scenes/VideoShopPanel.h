#pragma once
// The video offer panel: five offers that pay a bonus after a number of rewarded videos, each
// with its counter label and watch button. Opened by activating its root.
#include "scenes/SceneKit.h"

namespace scenes {

engine::GameObject* BuildVideoShopPanel(engine::GameObject* canvas, const Notices& notices);

}  // namespace scenes
