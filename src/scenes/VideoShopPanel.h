#pragma once
// The video offer panel: five offers that pay a bonus after a number of rewarded videos, each
// with its counter label and watch button. Opened by activating its root; while open it keeps
// the scene's balance label, if one is given, up to date.
#include "scenes/SceneKit.h"

namespace scenes {

engine::GameObject* BuildVideoShopPanel(engine::GameObject* canvas, const Notices& notices,
                                        engine::Text* balance = nullptr);

}  // namespace scenes
