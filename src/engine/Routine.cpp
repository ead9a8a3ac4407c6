/*
 * Suspends coroutines by noting in their promise what they wait for. Each awaiter fills that
 * record through SetWait, while awaiting a Routine first starts it as a child in the scheduler and
 * then waits on its id. A Routine owns its coroutine frame until it is moved from or released.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace {
RoutineWait& SetWait(Routine::Handle h, RoutineWait::Kind kind) {
    RoutineWait& wait = h.promise().wait;
    // Clears the previous wait whole, so no old deadline, condition or child id lingers beside the
    // new kind.
    wait = RoutineWait{};
    wait.kind = kind;
    return wait;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to learn its type; both handlers swallow it, so the
        // coroutine goes on to its final suspend.
        throw;
    } catch (const std::exception& e) {
        Debug::Log(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Debug::Log("Routine failed with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

Routine::Handle Routine::Release() {
    Handle released = handle;
    handle = {};
    return released;
}

bool Routine::await_suspend(Handle parent) {
    Scheduler& scheduler = Engine::Current().scheduler;
    // Start takes over the frame and leaves this Routine empty.
    const RoutineId child = scheduler.Start(parent.promise().owner, std::move(*this));
    if (!scheduler.IsRunning(child)) return false;  // finished at once: go straight on
    SetWait(parent, RoutineWait::Kind::Child).child = child;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is fixed here: 0.5 seconds asked at clock 10 gives 10.5.
    SetWait(h, RoutineWait::Kind::Seconds).until = Time::SinceStart() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::RealSeconds).until = Time::RealSinceStart() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Kind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Until).condition = condition;
}

}  // namespace engine
