/*
 * Forwards a behaviour's requests to the current engine: enabling goes to the world, coroutines
 * and delayed calls go to the scheduler. Named operations stay here, as a list of name and
 * function pairs that CallMethod and HasMethod search.
 */
#include "engine/Behaviour.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Behaviour::SetEnabled(bool value) { Engine::Current().world.SetBehaviourEnabled(*this, value); }

RoutineId Behaviour::StartCoroutine(Routine routine) {
    // Refused before the scheduler sees it, so the routine does not run even its first step and
    // the caller gets id 0.
    if (!gameObject->ActiveInHierarchy()) {
        Debug::Log("StartCoroutine: " + gameObject->name + " is inactive; the routine does not run");
        return 0;
    }
    return Engine::Current().scheduler.Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { Engine::Current().scheduler.Stop(id); }

void Behaviour::StopAllCoroutines() { Engine::Current().scheduler.StopAll(this); }

// Id 0 is what a refused StartCoroutine returned, so it counts as not running without asking the
// scheduler.
bool Behaviour::IsCoroutineRunning(RoutineId id) const { return id != 0 && Engine::Current().scheduler.IsRunning(id); }

void Behaviour::Invoke(std::string method, float delay) {
    Engine::Current().scheduler.Invoke(this, std::move(method), delay);
}

void Behaviour::InvokeRepeating(std::string method, float delay, float repeatRate) {
    Engine::Current().scheduler.Invoke(this, std::move(method), delay, repeatRate);
}

void Behaviour::CancelInvoke(std::string_view method) { Engine::Current().scheduler.CancelInvoke(this, method); }

bool Behaviour::IsInvoking(std::string_view method) const {
    return Engine::Current().scheduler.IsInvoking(this, method);
}

void Behaviour::BindMethod(std::string method, std::function<void()> call) {
    // Duplicate names are not checked: a second binding is stored, but CallMethod finds the one
    // bound first.
    methods.emplace_back(std::move(method), std::move(call));
}

bool Behaviour::CallMethod(std::string_view method) {
    auto it = std::find_if(methods.begin(), methods.end(), [&](const auto& m) { return m.first == method; });
    if (it == methods.end()) return false;
    const std::function<void()> call = it->second;  // the call may bind more methods
    call();
    return true;
}

bool Behaviour::HasMethod(std::string_view method) const {
    return std::any_of(methods.begin(), methods.end(), [&](const auto& m) { return m.first == method; });
}

}  // namespace engine
