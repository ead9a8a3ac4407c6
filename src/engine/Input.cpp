/*
 * Keeps the current engine's input for one frame: events are applied to an InputState, and the
 * static getters read it, many of them answering nothing while an overlay holds the block.
 * BeginFrame has to run before a frame's events, since it wipes what they record.
 */
#include "engine/Input.h"

#include <vector>

#include "engine/Engine.h"

namespace engine {

// The held flag, the position and the block outlast the frame.
void InputState::BeginFrame() {
    pressed = false;
    released = false;
    backPressed = false;
    wheel = 0;
    keys.clear();
}

void InputState::Drop() {
    BeginFrame();
    // With held and pressed both cleared, a later Up finds no press to end and reports no release.
    held = false;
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
bool Input::GetPointerDown() { return State().pressed && !State().blocked; }
bool Input::GetPointer() { return State().held && !State().blocked; }
bool Input::GetPointerUp() { return State().released && !State().blocked; }
glm::vec2 Input::PointerPosition() { return State().position; }
bool Input::GetBackKeyDown() { return State().backPressed && !State().blocked; }
void Input::SetBlocked(const void* holder, bool blocked) {
    std::vector<const void*>& holders = State().blockHolders;
    // Erasing first keeps each holder listed once, so one release undoes repeated blocks. If A and
    // B both block and A releases, B remains and the input stays blocked.
    std::erase(holders, holder);
    if (blocked) holders.push_back(holder);
    State().blocked = !holders.empty();
}
bool Input::IsBlocked() { return State().blocked; }
bool Input::GetBackKeyDownUnblocked() { return State().backPressed; }
float Input::WheelDelta() { return State().wheel; }
const std::vector<KeyPress>& Input::KeysDown() {
    // The function returns a reference, so the empty answer needs a vector that outlives the call.
    static const std::vector<KeyPress> none;
    return State().blocked ? none : State().keys;
}

}  // namespace engine
