#pragma once
// The screen the game draws to, in pixels, and its sleep setting.
#include <glm/glm.hpp>

#include "engine/Event.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static glm::vec2 Size();
    static void SetSleepTimeout(int timeout);  // kNeverSleep keeps the screen on; raises SleepTimeoutChanged
    static int SleepTimeout();
    static Event<int>& SleepTimeoutChanged();  // the platform's screen saver follows this
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
};

}  // namespace engine
