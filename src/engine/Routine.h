#pragma once
// Routines: behaviour code that resumes across frames, written as C++20 coroutines.
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ... }
// A routine is started by its behaviour (Behaviour::StartCoroutine), runs at once up to its first
// wait, and is owned by that behaviour: it ends when the behaviour's object is destroyed or
// deactivated. A wait of t seconds ends on the first frame after t has passed.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Behaviour;

using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0;              // Seconds, RealSeconds: the clock value at which the wait ends
    std::function<bool()> condition;  // Until: the condition
    RoutineId child = 0;           // Child: the routine waited for
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Behaviour* owner = nullptr;  // set by the scheduler before the first resume
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // logs the failure; the routine ends
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release();  // hands the coroutine over to the scheduler

    // Awaiting a routine from another one starts it with the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

struct WaitForSeconds {  // scaled time
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // real time, unaffected by the time scale
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {  // after this frame's render
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {  // checked once a frame, from the next frame on
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
