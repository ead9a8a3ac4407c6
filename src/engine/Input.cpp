#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void InputState::BeginFrame() {
    pressed = false;
    released = false;
    backPressed = false;
    wheel = 0;
}

void InputState::Apply(const PointerEvent& e) {
    position = e.screen;
    switch (e.phase) {
        case PointerEvent::Phase::Down:
            pressed = true;
            held = true;
            break;
        case PointerEvent::Phase::Up:
            if (held || pressed) released = true;
            held = false;
            break;
        case PointerEvent::Phase::Move: break;
    }
}

InputState& Input::State() { return Engine::Current().input; }
bool Input::GetPointerDown() { return State().pressed && !State().gameBlocked; }
bool Input::GetPointer() { return State().held && !State().gameBlocked; }
bool Input::GetPointerUp() { return State().released && !State().gameBlocked; }
glm::vec2 Input::PointerPosition() { return State().position; }
bool Input::GetBackKeyDown() { return State().backPressed && !State().gameBlocked; }
float Input::WheelDelta() { return State().wheel; }
void Input::SetGameInputBlocked(bool blocked) { State().gameBlocked = blocked; }

}  // namespace engine
