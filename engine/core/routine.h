// Waiting routines: C++20 coroutines owned by a component and resumed by the world once per
// frame, after the components' update. A routine runs at once up to its first co_await when it
// is started, and is destroyed (wherever it waits) when its object is deactivated or its
// component destroyed.
//
//   Routine Splash::changeScene() {
//       co_await WaitForSeconds(7);
//       world().loadScene(1);
//   }
//   ... startCoroutine(changeScene());
#pragma once
#include "engine/core/coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace eng {

// Anything a routine can wait on that finishes in the background (a web request, say).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool done() const = 0;
};

struct WaitState {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until, Operation };
    Kind kind = Kind::None;
    double amount = 0;       // seconds to wait, as asked
    double deadline = 0;     // absolute time, filled in by the runner
    long long frame = 0;     // frame on which the wait began
    bool armed = false;      // deadline/frame filled in
    std::function<bool()> until;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(coroutine_handle<promise_type>::from_promise(*this));
        }
        suspend_always initial_suspend() noexcept { return {}; }
        suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool finished() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game time (scaled by the time scale).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    WaitState s;
    s.kind = WaitState::Kind::GameSeconds;
    s.amount = seconds;
    return {std::move(s)};
}
// Real time, unaffected by the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    WaitState s;
    s.kind = WaitState::Kind::RealSeconds;
    s.amount = seconds;
    return {std::move(s)};
}
inline detail::WaitAwaiter NextFrame() {
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    return {std::move(s)};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitState s;
    s.kind = WaitState::Kind::Until;
    s.until = std::move(condition);
    return {std::move(s)};
}
inline detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    WaitState s;
    s.kind = WaitState::Kind::Operation;
    s.operation = std::move(operation);
    return {std::move(s)};
}

}  // namespace eng
