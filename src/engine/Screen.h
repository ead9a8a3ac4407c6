#pragma once
// The screen the game draws to, in pixels (in a window: the part the game fills), and its sleep setting.
#include <glm/glm.hpp>

#include "engine/Event.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static glm::vec2 Size();
    // Raised with the new size (pixels) at the start of the first frame the screen has it, after
    // the platform's events and before the pointer dispatch and any Update, so listeners re-fit
    // what they lay out before that frame is laid out and drawn.
    static Event<glm::ivec2>& SizeChanged();
    static void SetSleepTimeout(int timeout);  // kNeverSleep keeps the screen on; raises SleepTimeoutChanged
    static int SleepTimeout();
    static Event<int>& SleepTimeoutChanged();  // the platform's screen saver follows this
    // While a frame is drawn at a multiple of the screen's size (a screenshot with a size
    // factor), the sizes above read that many times larger; 1 is the screen itself.
    static void SetDrawScale(int scale);
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
};

}  // namespace engine
