#pragma once
// A component with behaviour: the engine calls its lifecycle steps, in this order
// (ARCHITECTURE.md has the whole frame):
//   Awake       once, when its object is first active after creation
//   OnEnable    each time it becomes enabled and active in the hierarchy (after Awake)
//   Start       once, at the start of the first frame it is enabled
//   Update      every frame while enabled, in creation order
//   LateUpdate  every frame after routines and tweens
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   once, when its object is destroyed (if Awake ran)
// and the application notices (pause, focus, quit) while enabled.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    static constexpr unsigned kKind = kBehaviour;
    using KindOwner = Behaviour;
    Behaviour() { kinds |= kKind; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);               // calls OnEnable / OnDisable when it changes the state
    bool IsActiveAndEnabled() const { return live; }
    bool HasStarted() const { return started; }  // its first-frame step has run

    RoutineId StartCoroutine(Routine routine);  // runs it up to its first wait; 0 if the object is inactive
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsCoroutineRunning(RoutineId id) const;  // started, not yet ended or stopped

    void Invoke(std::string method, float delay);  // calls the named method after delay seconds
    void InvokeRepeating(std::string method, float delay, float repeatRate);
    void CancelInvoke(std::string_view method = {});  // empty: every pending call of this behaviour
    bool IsInvoking(std::string_view method = {}) const;

    // Named operations: what delayed calls and button bindings call by name.
    void BindMethod(std::string method, std::function<void()> call);
    bool CallMethod(std::string_view method);  // false when no operation has that name
    bool HasMethod(std::string_view method) const;

private:
    friend class World;
    friend class GameObject;
    bool enabled = true;
    bool awoken = false;
    bool live = false;     // OnEnable has run and OnDisable has not since
    bool started = false;
    // Its class has these steps of its own (set when added): the world skips Behaviour's empty ones.
    bool ownOnDisable = true;
    bool ownOnDestroy = true;
    std::size_t listIndex = 0;  // position in the world's creation-ordered list
    std::size_t lateIndex = kNoLateStep;  // position in its list of behaviours with a late step
    static constexpr std::size_t kNoLateStep = static_cast<std::size_t>(-1);
    std::vector<std::pair<std::string, std::function<void()>>> methods;
};

}  // namespace engine
