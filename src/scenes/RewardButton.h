#pragma once
// The main menu's reward button with its countdown, and the dialogues it opens: the daily reward
// dialogue with the lucky wheel, the offer to open it early for a video, and their notices.
#include "scenes/SceneKit.h"

namespace economy {
class TimerScript;
}

namespace scenes {

// The button goes under parent at placement; its dialogues on dialogueCanvas, their flying coins
// on coinCanvas (drawn above the dialogues); the notices are the scene's own, the scene's
// balance label shows the prize as soon as it is credited, and the back key closes the dialogues.
economy::TimerScript* BuildRewardButton(engine::GameObject* parent, const Placement& placement,
                                        engine::GameObject* dialogueCanvas, engine::GameObject* coinCanvas,
                                        const Notices& notices, engine::Text* balance, shell::UiController& ui);

}  // namespace scenes
