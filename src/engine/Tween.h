#pragma once
// Tweens: a transform's position, scale or rotation driven over a duration with an easing curve.
// Create one with Move/MoveLocal/Scale/Rotate and chain its settings at once:
//   Tween::Scale(t, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// The returned reference is for that chain only; a tween ends itself and is killed with its target.
#include <functional>

#include <glm/glm.hpp>

#include "engine/Easing.h"
#include "engine/Ref.h"

namespace engine {

class Transform;

class Tween {
public:
    enum class Property { Position, LocalPosition, LocalScale, LocalEulerZ };

    static Tween& Move(Transform& target, glm::vec3 to, float duration);       // world position
    static Tween& MoveLocal(Transform& target, glm::vec3 to, float duration);  // local position
    static Tween& Scale(Transform& target, glm::vec3 to, float duration);      // local scale
    static Tween& Rotate(Transform& target, float zDegreesTo, float duration);  // about z; turns beyond 360 are kept
    static int Kill(const Transform& target);  // ends its tweens without their callbacks; returns how many

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease curve);
    Tween& SetLoops(int count);  // -1: restart endlessly
    Tween& OnComplete(std::function<void()> call);
    void Kill() { killed = true; }

    // Used by the tween system.
    Tween(ObjectRef target, Property property, glm::vec3 to, float duration);
    bool Advance(float deltaTime);  // false once finished or killed
    bool IsKilled() const { return killed; }
    ObjectRef Target() const { return target; }

private:
    glm::vec3 Read() const;
    void Apply(float easedProgress);

    ObjectRef target;
    Property property;
    glm::vec3 from{0.0f};
    glm::vec3 to;
    float duration;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int loopsDone = 0;
    bool begun = false;
    bool killed = false;
    std::function<void()> onComplete;
};

}  // namespace engine
