#include "engine/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void Button::Bind(Behaviour* target, std::string method) {
    operation = method;
    onClick.AddListener(target->gameObject, [target, method] {
        if (!target->CallMethod(method)) Debug::Log("Button: " + target->gameObject->name + " has no operation " + method);
    });
}

namespace {
constexpr float kSink = 0.07f;         // how far a held button shrinks
constexpr float kSinkSeconds = 0.06f;  // how long it takes to sink
constexpr float kSpringSeconds = 0.4f; // how long the spring back lasts
}  // namespace

void Button::SetPressed(bool value) {
    if (value == pressed) return;
    pressed = value;
    (value ? pressedAt : releasedAt) = Time::RealSinceStart();
}

float Button::PressScale() const {
    if (pressedAt < 0) return 1;
    const double now = Time::RealSinceStart();
    // The frame of the press already shows its first step down.
    const auto sunk = [this](double at) {
        const double held = at - pressedAt + Time::RealDeltaTime();
        return kSink * std::clamp(static_cast<float>(held / kSinkSeconds), 0.0f, 1.0f);
    };
    if (pressed) return 1 - sunk(now);
    const float since = static_cast<float>(now - releasedAt);
    if (since >= kSpringSeconds) return 1;
    // A damped spring from the depth it reached (a quick tap still dips): back up, a touch past
    // its size, and settled.
    const float depth = std::max(sunk(releasedAt), 0.6f * kSink);
    return 1 - depth * std::exp(-11 * since) * std::cos(24 * since);
}

void Button::Click() {
    if (interactable) onClick.Invoke();
}

Button::Above Button::Governing(const GameObject* object) {
    Above above;
    for (const GameObject* o = object; o && !above.pressing;
         o = o->transform.Parent() ? o->transform.Parent()->gameObject : nullptr) {
        const Button* button = o->GetComponent<Button>();  // a bit test on objects without one
        if (!button) continue;
        if (!above.nearest) above.nearest = button;
        if (button->interactable) above.pressing = button;
    }
    return above;
}

}  // namespace engine
