/*
 * Reads the screen size from the current engine's backend on each query, and holds the draw scale
 * and sleep timeout as state shared by the whole program.
 */
#include "engine/Screen.h"

#include "engine/Engine.h"

namespace engine {

namespace {
int sleepTimeout = Screen::kSystemSetting;
int drawScale = 1;
}

int Screen::Width() { return Engine::Current().GetBackend().ScreenSize().x * drawScale; }
int Screen::Height() { return Engine::Current().GetBackend().ScreenSize().y * drawScale; }
glm::vec2 Screen::Size() { return glm::vec2(Width(), Height()); }
// Values below 1 become 1; at scale 2 an 800 x 600 screen reads 1600 x 1200.
void Screen::SetDrawScale(int scale) { drawScale = scale < 1 ? 1 : scale; }
Event<glm::ivec2>& Screen::SizeChanged() {
    static Event<glm::ivec2> changed;
    return changed;
}

void Screen::SetSleepTimeout(int timeout) {
    sleepTimeout = timeout;
    SleepTimeoutChanged().Invoke(timeout);
}
int Screen::SleepTimeout() { return sleepTimeout; }
Event<int>& Screen::SleepTimeoutChanged() {
    static Event<int> changed;
    return changed;
}

}  // namespace engine
