#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void InputState::BeginFrame() {
    pressed = false;
    released = false;
    backPressed = false;
    wheel = 0;
    keys.clear();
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
bool Input::GetPointerDown() { return State().pressed; }
bool Input::GetPointer() { return State().held; }
bool Input::GetPointerUp() { return State().released; }
glm::vec2 Input::PointerPosition() { return State().position; }
bool Input::GetBackKeyDown() { return State().backPressed; }
float Input::WheelDelta() { return State().wheel; }
const std::vector<KeyPress>& Input::KeysDown() { return State().keys; }

}  // namespace engine
