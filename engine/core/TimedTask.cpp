/*
 * Connects coroutine suspension to the scheduler: each awaiter files the task's shared state under
 * the kind of wait it stands for, and the final awaiter frees the frame and reports the end.
 */
#include "engine/core/TimedTask.h"

#include <exception>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TimedTask::~TimedTask()
{
    // Still set only if the task was never started, as Start takes the handle.
    if (handle)
        handle.destroy();
}

void TimedTask::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> handle) noexcept
{
    // Copied out because destroying the frame destroys the promise and its reference; Finish needs
    // the state afterwards.
    std::shared_ptr<TaskState> state = handle.promise().state;
    state->coroutine = {};
    handle.destroy();
    Runtime::Current().tasks().Finish(state);
}

void TimedTask::promise_type::unhandled_exception() { std::terminate(); }

void WaitSeconds::await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const
{
    Runtime::Current().tasks().WaitUntil(handle.promise().state, Time::time() + seconds);
}

void WaitAmbient::await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const
{
    Runtime::Current().tasks().WaitUntil(handle.promise().state, Time::time() + seconds, true);
}

void NextFrame::await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const
{
    Runtime::Current().tasks().WaitNextFrame(handle.promise().state, Time::frameCount() + 1);
}

void EndOfFrame::await_suspend(std::coroutine_handle<TimedTask::promise_type> handle) const
{
    Runtime::Current().tasks().WaitEndOfFrame(handle.promise().state);
}

} // namespace engine
