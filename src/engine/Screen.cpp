#include "engine/Screen.h"

#include "engine/Engine.h"

namespace engine {

namespace {
int sleepTimeout = Screen::kSystemSetting;
}

int Screen::Width() { return Engine::Current().GetBackend().ScreenSize().x; }
int Screen::Height() { return Engine::Current().GetBackend().ScreenSize().y; }
glm::vec2 Screen::Size() { return glm::vec2(Engine::Current().GetBackend().ScreenSize()); }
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
