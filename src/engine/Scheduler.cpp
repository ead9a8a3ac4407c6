/*
 * Runs coroutines and delayed method calls from lists that the frame steps walk by index. Start
 * runs a routine to its first wait; RunDue resumes those whose wait is over and then makes the due
 * calls, while RunEndOfFrame resumes those waiting for the frame's end. Stopping and cancelling
 * only set flags, and Sweep removes what has ended once a step's loops are through, so indexes
 * stay valid during them.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr double kClockSlack = 1e-6;  // absorbs rounding in the summed frame times
}

Scheduler::~Scheduler() { Clear(); }

RoutineId Scheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    // An empty routine gets id 0, which no entry has because ids start at 1.
    if (!handle) return 0;
    handle.promise().owner = owner;
    const RoutineId id = nextId++;
    // Started between frames, its next frame is the coming one.
    const std::int64_t frame = Time::State().inFrame ? Time::FrameCount() : Time::FrameCount() - 1;
    // In frame 10 the entry is stored with 10 and RunDue passes it over until frame 11; between
    // frames it is stored with 9, so a pass numbered 10 may already resume it.
    entries.push_back({id, Ref<Behaviour>(owner), handle, frame});
    Resume(entries.size() - 1);
    return id;
}

void Scheduler::Stop(RoutineId id) {
    for (Entry& e : entries)
        if (e.id == id) e.stopped = true;
}

void Scheduler::StopAll(const Behaviour* owner) {
    for (Entry& e : entries)
        if (e.owner.Get() == owner) e.stopped = true;
}

bool Scheduler::IsRunning(RoutineId id) const {
    const Entry* e = FindEntry(id);
    return e && !e->stopped && e->owner && !e->handle.done();
}

const Scheduler::Entry* Scheduler::FindEntry(RoutineId id) const {
    for (const Entry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

bool Scheduler::IsWaitOver(const Entry& entry) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Seconds: return Time::SinceStart() + kClockSlack >= wait.until;
        case RoutineWait::Kind::RealSeconds: return Time::RealSinceStart() + kClockSlack >= wait.until;
        case RoutineWait::Kind::Until: return !wait.condition || wait.condition();
        // A child already swept away counts as not running, so the parent goes on whether the
        // child finished, was stopped or lost its owner.
        case RoutineWait::Kind::Child: return !IsRunning(wait.child);
        case RoutineWait::Kind::EndOfFrame: return false;
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
    }
    return true;
}

// Resumes by index: the routine may start others, which can move the entries.
void Scheduler::Resume(std::size_t index) {
    Routine::Handle handle = entries[index].handle;
    // Cleared first, so the old wait cannot carry over to the next suspension.
    handle.promise().wait = {};
    handle.resume();
    if (handle.done()) entries[index].stopped = true;
}

void Scheduler::RunDue() {
    const std::int64_t frame = Time::FrameCount();
    // The size is read anew each turn, as resumed routines may add entries. A parent listed before
    // its child notices the child's end one pass later.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.stopped || !e.owner || e.lastRunFrame == frame) continue;
        if (e.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame || !IsWaitOver(e)) continue;
        entries[i].lastRunFrame = frame;
        Resume(i);
    }
    RunDueCalls();
    Sweep();
}

void Scheduler::RunEndOfFrame() {
    const std::size_t count = entries.size();  // routines that start waiting now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (e.stopped || !e.owner || e.handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        Resume(i);
    }
    Sweep();
}

void Scheduler::RunDueCalls() {
    const std::size_t count = calls.size();  // calls made by these calls wait for the next pass
    for (std::size_t i = 0; i < count; ++i) {
        if (calls[i].cancelled || !calls[i].owner || Time::SinceStart() + kClockSlack < calls[i].due) continue;
        Behaviour* owner = calls[i].owner.Get();
        const std::string method = calls[i].method;
        // Rescheduled before the call, so the method can cancel its own repeat. Adding to the due
        // time avoids drift: due at 2.0 with a rate of 0.5 and run at 2.1, it is next due at 2.5.
        // The owner and name were copied because the method may add calls and move the list.
        if (calls[i].repeatRate > 0) calls[i].due += calls[i].repeatRate;
        else calls[i].cancelled = true;
        if (!owner->CallMethod(method))
            Debug::Log("Invoke: " + owner->gameObject->name + " has no method named " + method);
    }
}

void Scheduler::Sweep() {
    auto ended = [](const Entry& e) { return e.stopped || !e.owner || e.handle.done(); };
    for (Entry& e : entries)
        if (ended(e)) e.handle.destroy();
    // Tests entries whose handles are already destroyed. Resume marks finished routines as
    // stopped, so the test ends before it would ask a destroyed handle whether it is done.
    std::erase_if(entries, ended);
    std::erase_if(calls, [](const Call& c) { return c.cancelled || !c.owner; });
}

void Scheduler::Invoke(Behaviour* owner, std::string method, float delay, float repeatRate) {
    calls.push_back({Ref<Behaviour>(owner), std::move(method), Time::SinceStart() + delay, repeatRate});
}

void Scheduler::CancelInvoke(const Behaviour* owner, std::string_view method) {
    for (Call& c : calls)
        if (c.owner.Get() == owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, std::string_view method) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.Get() == owner && (method.empty() || c.method == method);
    });
}

void Scheduler::Clear() {
    for (Entry& e : entries) e.handle.destroy();
    entries.clear();
    calls.clear();
}

}  // namespace engine
