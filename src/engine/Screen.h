#pragma once
// The screen the game draws to, in pixels, and its sleep setting.
#include <glm/glm.hpp>

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static glm::vec2 Size();
    static void SetSleepTimeout(int timeout);  // kNeverSleep keeps the screen on while the game runs
    static int SleepTimeout();
    // While a frame is drawn at a multiple of the screen's size (a screenshot with a size
    // factor), the sizes above read that many times larger; 1 is the screen itself.
    static void SetDrawScale(int scale);
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
};

}  // namespace engine
