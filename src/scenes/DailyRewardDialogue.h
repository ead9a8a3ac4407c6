#pragma once
// The daily reward dialogue of the main menu: the daily gift panel with its lucky wheel, the
// extra-spin offer and the coin label the prize coins fly to.
#include "scenes/SceneKit.h"

namespace economy {
class CasinoSlotController;
class SpinWheel;
}  // namespace economy

namespace scenes {

struct DailyRewardDialogue {
    engine::GameObject* root;  // hidden until the reward timer activates it
    economy::CasinoSlotController* panel;
    economy::SpinWheel* wheel;
};

// Builds it on canvas, its flying coins on coinCanvas (drawn above it), with the scene's notices.
DailyRewardDialogue BuildDailyRewardDialogue(engine::GameObject* canvas, engine::GameObject* coinCanvas,
                                             const Notices& notices);

}  // namespace scenes
