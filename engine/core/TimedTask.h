#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class TaskScheduler;

// What the scheduler knows of one running task; shared by the coroutine, its handles and its waits.
struct TaskState {
    std::coroutine_handle<> coroutine;
    std::shared_ptr<Lifetime> owner;
    std::vector<std::weak_ptr<TaskState>> waiters;
    bool running = false;
    bool done = false;
    // Ended without running to its end: its owner went first.
    bool stopped = false;
    bool stopRequested = false;
};

// A game routine that runs in steps across frames (a C++20 coroutine). It does nothing until
// a component starts it with StartTask; then its first step runs at once. Between steps it
// waits on co_await of WaitSeconds, NextFrame, EndOfFrame or another task's TaskHandle.
class TimedTask {
public:
    struct promise_type {
        std::shared_ptr<TaskState> state = std::make_shared<TaskState>();

        TimedTask get_return_object()
        {
            return TimedTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    TimedTask(TimedTask&& other) noexcept : handle(other.handle) { other.handle = {}; }
    TimedTask& operator=(TimedTask&&) = delete;
    ~TimedTask();

private:
    friend class TaskScheduler;
    explicit TimedTask(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

// A started task, to wait on (co_await) or to ask whether it has ended. co_await gives true when the
// task ran to its end and false when it was stopped, so a waiter can end too instead of carrying on
// as though the work were done.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : state(std::move(s)) {}

    // True once the task has run to its end or was stopped.
    bool IsDone() const { return !state || state->done; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<TimedTask::promise_type> waiter) const
    {
        state->waiters.push_back(waiter.promise().state);
    }
    bool await_resume() const noexcept { return !WasStopped(); }

    // True when the task was stopped before its end (its owner was destroyed).
    bool WasStopped() const { return state && state->stopped; }

private:
    std::shared_ptr<TaskState> state;
};

// co_await WaitSeconds(s): resume in the first frame whose game time reaches now + s.
struct WaitSeconds {
    // Spelled out so that WaitSeconds(s) builds on compilers without parenthesised aggregate init (clang 14).
    constexpr WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const;
    void await_resume() const noexcept {}
};

// co_await WaitAmbient(s): the same wait, for a step of a slow motion that plays by itself (a title's drift, a
// glow): a loop at rest wakes for the step, and the picture it changes does not keep the loop awake. Only steps
// that start no tween and wait on nothing but time belong here.
struct WaitAmbient {
    constexpr WaitAmbient(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame, with the other timed waits.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const;
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resume after this frame has been drawn and captured.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const;
    void await_resume() const noexcept {}
};

} // namespace engine
