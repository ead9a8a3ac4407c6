/*
 * Animates one property of an object from its value at the start to a target value. The factories
 * hand a new tween to the engine's tween list and return a reference for chaining the setters.
 * Advance then moves it by a time step, reading the start once the delay is over and applying
 * eased values until the last loop ends.
 */
#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
Tween& Make(Transform& target, Tween::Property property, glm::vec3 to, float duration) {
    return Engine::Current().tweens.Add(std::make_unique<Tween>(target.gameObject, property, to, duration));
}
}  // namespace

Tween& Tween::Move(Transform& t, glm::vec3 to, float d) { return Make(t, Property::Position, to, d); }
Tween& Tween::MoveLocal(Transform& t, glm::vec3 to, float d) { return Make(t, Property::LocalPosition, to, d); }
Tween& Tween::Scale(Transform& t, glm::vec3 to, float d) { return Make(t, Property::LocalScale, to, d); }
Tween& Tween::Rotate(Transform& t, float to, float d) { return Make(t, Property::LocalEulerZ, {0, 0, to}, d); }

int Tween::Kill(const Transform& target) { return Engine::Current().tweens.KillTarget(target.gameObject); }

Tween::Tween(ObjectRef tweenTarget, Property tweenProperty, glm::vec3 tweenTo, float tweenDuration)
    : target(tweenTarget), property(tweenProperty), to(tweenTo), duration(tweenDuration) {}

Tween& Tween::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease curve) {
    ease = curve;
    return *this;
}

Tween& Tween::SetLoops(int count) {
    loops = count;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    onComplete = std::move(call);
    return *this;
}

// True while the tween has more to do. False means it finished or its target is gone; in the
// latter case onComplete is not called.
bool Tween::Advance(float deltaTime) {
    if (!target) return false;
    elapsed += deltaTime;
    if (elapsed < delay) return true;
    if (!begun) {
        begun = true;
        from = Read();  // the start is where the target stands when the delay ends
    }
    // A zero duration counts as complete at once, avoiding a division by zero.
    const float progress = duration > 0 ? (elapsed - delay) / duration : 1.0f;
    if (progress < 1) {
        Apply(Easing::Evaluate(ease, progress));
        return true;
    }
    // Lands on the end value even when the step overshoots it.
    Apply(1);
    // Negative loops repeat forever; 0 and 1 both play once, and 3 plays three times.
    if (loops < 0 || ++loopsDone < loops) {
        // Carries the overrun into the next loop and skips the delay: with delay 1 and duration 2,
        // elapsed 3.1 becomes 1.1.
        elapsed = delay + (elapsed - delay - duration);  // restart from the start value
        Apply(Easing::Evaluate(ease, duration > 0 ? (elapsed - delay) / duration : 0));
        return true;
    }
    if (onComplete) onComplete();
    return false;
}

glm::vec3 Tween::Read() const {
    const Transform& t = target->transform;
    switch (property) {
        case Property::Position: return t.Position();
        case Property::LocalPosition: return t.localPosition;
        case Property::LocalScale: return t.localScale;
        case Property::LocalEulerZ: return {0, 0, t.LocalEulerZ()};
    }
    return {};
}

void Tween::Apply(float easedProgress) {
    Transform& t = target->transform;
    // Plain interpolation, also for angles: from 170 to -170 the object turns back through 0, not
    // across 180. Progress outside 0 to 1 extrapolates.
    const glm::vec3 value = from + (to - from) * easedProgress;
    switch (property) {
        case Property::Position: t.SetPosition(value); break;
        case Property::LocalPosition: t.localPosition = value; break;
        case Property::LocalScale: t.localScale = value; break;
        case Property::LocalEulerZ: t.SetLocalEulerZ(value.z); break;
    }
}

}  // namespace engine
