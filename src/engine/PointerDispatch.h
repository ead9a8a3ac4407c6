#pragma once
// Clicks for the interface. After the platform events of a frame, a press of the primary pointer
// on an interactable button marks it pressed; a release over that same button clicks it.
// Only the topmost pointer-blocking raycast target under the pointer counts, so a dialogue's
// scrim hides everything drawn below it, and a scroll view's clip hides what lies outside it.
// A button takes no click while a behaviour on it or above it waits for its first-frame step
// (made or first shown during the last frame): until then it may show the wrong state.
// A press inside a scroll view also goes to the scroll view: once it has moved past the click
// threshold the scroll view drags and the button lets go without a click. The wheel scrolls
// the scroll view under the pointer.
#include <glm/glm.hpp>

namespace engine {

class Button;
class Engine;
class Graphic;

struct PointerTarget {
    const Graphic* graphic = nullptr;  // the topmost raycast target under the point, if any
    Button* button = nullptr;          // the button on its object or nearest ancestor, if any
    bool interactable = false;         // that button and every canvas group above take clicks
};

class PointerDispatch {
public:
    PointerDispatch() = delete;

    static void Dispatch(Engine& engine);  // this frame's press and release; nothing on other frames
    static PointerTarget TargetAt(Engine& engine, glm::vec2 screen);  // what a press there would reach
    static void Cancel(glm::vec2 screen);  // lets go of the held button (no click) and scroll view at screen

private:
    static void Hold(Button* button);  // marks button (null: none) as the one the pointer holds down
};

}  // namespace engine
