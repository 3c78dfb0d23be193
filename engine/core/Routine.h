#pragma once
// Routines: work spread over frames, written as C++20 coroutines.
//
//   Routine Blink(float period) {          // a member function is fine: `this`
//       while (true) {                      // is copied into the coroutine frame
//           co_await WaitSeconds{period};
//           toggle();
//       }
//   }
//   startRoutine(Blink(0.5f));
//
// A routine is created suspended; Component::startRoutine runs its first step
// at once, inside that call, and the World resumes it when its wait is over.
// It is owned by the component that started it and is destroyed silently
// (no further code runs) when that component is destroyed, its object is
// deactivated, or it is stopped through its handle.
// Do not write a routine as a lambda with captures: the captures live in the
// lambda object, which is gone after the starting call. Pass values as
// parameters instead. Inside a routine, never build an object with a
// non-trivial destructor (a lambda with captures, a string) inside the
// co_await expression itself: g++ 12 destroys such temporaries twice. Build
// it as a named local first (see WaitUntil).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

enum class WaitKind { None, NextFrame, FixedStep, Seconds, RealSeconds, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        bool stopped = false;  // set when stopped while running; see StopPoint
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { wait = {}; }
        void unhandled_exception() noexcept {
            error = std::current_exception();
            wait = {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_{};
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after the frame updates.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0, {}}}; }
};
// Resumes after the next physics step.
struct NextFixedStep {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::FixedStep, 0, {}}}; }
};
// Resumes in the first frame at which this much scaled time has passed.
struct WaitSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Seconds, seconds, {}}}; }
};
// As WaitSeconds, in real time (runs on while the game is frozen).
struct WaitRealSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::RealSeconds, seconds, {}}}; }
};
// Resumes in the first following frame at which the condition holds.
// Await it as a named local:
//     eng::WaitUntil loaded{[op] { return op->done; }};
//     co_await loaded;
// g++ 12 destroys temporaries inside a co_await expression twice, which would
// release the lambda's captures early; awaiting a temporary does not compile.
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() & { return {{WaitKind::Until, 0, condition}}; }
    detail::WaitAwaiter operator co_await() && = delete;
};

// Ends the routine right here if it was stopped while running (its owner was
// deactivated or destroyed by the code it just called); otherwise goes on at
// once without waiting.
struct StopPoint {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const noexcept { return h.promise().stopped; }
    void await_resume() const noexcept {}
};

struct RoutineState;

// A caller's handle on a started routine; empty when none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    explicit operator bool() const { return !state_.expired(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace eng
