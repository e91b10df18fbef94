// Routines: C++20 coroutines that the scheduler resumes on later frames.
// A routine runs at once, inside the call that starts it, up to its first wait; afterwards the
// scheduler resumes it in step 4 of the frame in which its wait is over. A routine belongs to
// the component that started it and ends (its frame destroyed) when that component's object goes.
//
//   engine::Routine Slide() {
//       while (t < 1) { ...; co_await engine::NextFrame{}; }
//       co_await engine::WaitSeconds{1.5f};          // game time
//       co_await engine::WaitForDone(exchange);          // an exchange, a load: ->done
//   }
//
// Keep lambdas out of co_await expressions (g++ 12 destroys a lambda temporary there twice):
// to wait on a condition, name the awaitable first:  engine::WaitUntil until{pred}; co_await until;
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, GameSeconds, Condition };
    Kind kind = Kind::None;
    uint64_t suspendedAtFrame = 0;  // Frame: resume in any later frame
    double resumeAtGameTime = 0;    // GameSeconds: resume once game time reaches it
    float seconds = 0;              // GameSeconds: the length asked for
    std::function<bool()> ready;    // Condition: resume once it holds
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. The frame counter and game time are read through the scheduler that is current
// while routines run (see Scheduler::Current()).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once `thing->done` holds (an HTTP exchange, a background job). Holds `thing` alive.
template <class T>
class WaitForDone {
public:
    explicit WaitForDone(std::shared_ptr<const T> thing) : thing_(std::move(thing)) {}
    bool await_ready() const { return thing_->done; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait& w = h.promise().wait;
        w = {};
        w.kind = RoutineWait::Kind::Condition;
        w.ready = [thing = thing_] { return thing->done; };
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<const T> thing_;
};

}  // namespace engine
