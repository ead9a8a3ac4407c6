#pragma once
// Runs routines and delayed calls by method name, each owned by a behaviour:
// a destroyed owner's routines and calls never run again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;

class Scheduler {
public:
    ~Scheduler();

    RoutineId Start(Behaviour* owner, Routine routine);  // runs it up to its first wait
    void Stop(RoutineId id);                            // it never resumes
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineId id) const;

    void Invoke(Behaviour* owner, std::string method, float delay, float repeatRate = 0);
    void CancelInvoke(const Behaviour* owner, std::string_view method = {});  // empty: all of owner's
    bool IsInvoking(const Behaviour* owner, std::string_view method = {}) const;

    void RunDue();         // frame step: routines whose wait has ended, then due delayed calls
    void RunEndOfFrame();  // frame step after render: routines waiting for the end of the frame
    void Clear();          // ends everything (engine shutdown)
    std::size_t RoutineCount() const { return entries.size(); }  // routines not yet swept away
    std::size_t CallCount() const { return calls.size(); }       // delayed calls not yet swept away

private:
    struct Entry {
        RoutineId id;
        Ref<Behaviour> owner;
        Routine::Handle handle;
        std::int64_t lastRunFrame;
        bool stopped = false;
    };
    struct Call {
        Ref<Behaviour> owner;
        std::string method;
        double due;
        float repeatRate;
        bool cancelled = false;
    };

    bool IsWaitOver(const Entry& entry) const;
    void Resume(std::size_t index);
    void RunDueCalls();
    void Sweep();
    const Entry* FindEntry(RoutineId id) const;

    std::vector<Entry> entries;
    std::vector<Call> calls;
    RoutineId nextId = 1;
};

}  // namespace engine
