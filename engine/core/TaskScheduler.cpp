/*
 * Drives coroutines through shared task states: starting one runs its first step, and each wait it
 * then begins is queued by time, by frame number or for the end of the frame. The two resume steps
 * empty those queues and hand control back to the coroutines. Ending or stopping a task drops it
 * from the live list and resumes its waiters within the same call.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

namespace {
// Waits of S seconds are compared against game time with this slack, so rounding in the
// sum of frame times never costs a frame.
constexpr double wakeSlack = 1e-6;
} // namespace

TaskHandle TaskScheduler::Start(TimedTask task, Component& owner)
{
    // Taking the handle out keeps the TimedTask destructor from destroying the frame, which now
    // belongs to the state.
    auto handle = std::exchange(task.handle, {});
    std::shared_ptr<TaskState> state = handle.promise().state;
    state->coroutine = handle;
    state->owner = owner.LifetimeToken();
    live.push_back(state);
    Resume(state);
    return TaskHandle(state);
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& task)
{
    // This copy keeps the state alive while the coroutine runs, even if finishing removes it from
    // the live list.
    std::shared_ptr<TaskState> keep = task;
    if (keep->done || keep->running || !keep->coroutine)
        return;
    if (!keep->owner || !keep->owner->alive) {
        Stop(keep);
        return;
    }
    keep->running = true;
    keep->coroutine.resume();
    keep->running = false;
    // A stop that arrived during the step could only be noted; the coroutine is suspended now, so
    // it can be destroyed.
    if (keep->stopRequested && !keep->done)
        Stop(keep);
}

void TaskScheduler::Finish(const std::shared_ptr<TaskState>& task)
{
    task->done = true;
    task->running = false;
    Forget(task.get());
    // Moved out first, because resuming a waiter runs game code at once.
    auto waiters = std::move(task->waiters);
    for (auto& weak : waiters)
        if (auto waiter = weak.lock())
            Resume(waiter);
}

void TaskScheduler::Stop(const std::shared_ptr<TaskState>& task)
{
    if (task->done)
        return;
    // A coroutine may only be destroyed while suspended, so a running one is flagged and Resume
    // completes the stop.
    if (task->running) {
        task->stopRequested = true;
        return;
    }
    // Set before Finish, so that waiters resumed there get false from their co_await.
    task->stopped = true;
    if (task->coroutine) {
        auto coroutine = std::exchange(task->coroutine, {});
        coroutine.destroy();
    }
    Finish(task);
}

void TaskScheduler::StopOwnedBy(const std::shared_ptr<Lifetime>& owner)
{
    // Collected first, since Stop erases from the live list through Finish and Forget.
    std::vector<std::shared_ptr<TaskState>> owned;
    for (auto& t : live)
        if (t->owner == owner)
            owned.push_back(t);
    for (auto& t : owned)
        Stop(t);
}

void TaskScheduler::StopAll()
{
    auto all = live;
    for (auto& t : all)
        Stop(t);
}

void TaskScheduler::Forget(const TaskState* task)
{
    live.erase(std::remove_if(live.begin(), live.end(), [&](auto& t) { return t.get() == task; }), live.end());
}

void TaskScheduler::WaitUntil(const std::shared_ptr<TaskState>& task, double wakeTime, bool ambient)
{
    // Frame -1 marks a wait on time; the wake time then decides.
    timed.push_back({task, wakeTime, -1, ambient});
}

void TaskScheduler::WaitNextFrame(const std::shared_ptr<TaskState>& task, int64_t frame)
{
    timed.push_back({task, 0, frame});
}

void TaskScheduler::WaitEndOfFrame(const std::shared_ptr<TaskState>& task) { endOfFrame.push_back(task); }

void TaskScheduler::ResumeDue(double now, int64_t frame)
{
    // Only the waits that stood when this step began; a wait begun while resuming counts next frame.
    std::vector<Wait> due;
    std::vector<Wait> later;
    for (auto& w : timed) {
        bool ready = w.frame >= 0 ? frame >= w.frame : now + wakeSlack >= w.wakeTime;
        (ready ? due : later).push_back(w);
    }
    // Put back before anything resumes, so new waits join this list and not the one being walked.
    timed = std::move(later);
    ambientResumed = false;
    otherResumed = false;
    for (auto& w : due)
        if (auto task = w.task.lock()) {
            (w.ambient ? ambientResumed : otherResumed) = true;
            Resume(task);
        }
}

void TaskScheduler::ResumeEndOfFrame()
{
    // Emptied before resuming: a task that waits for the end of the frame again is resumed by the
    // next call.
    auto due = std::move(endOfFrame);
    endOfFrame.clear();
    for (auto& weak : due)
        if (auto task = weak.lock()) {
            otherResumed = true;
            Resume(task);
        }
}

double TaskScheduler::NextWakeTime() const
{
    // Negative stands for no wait yet; next-frame waits and waits of vanished tasks are passed
    // over.
    double next = -1;
    for (auto& w : timed)
        if (w.frame < 0 && !w.task.expired() && (next < 0 || w.wakeTime < next))
            next = w.wakeTime;
    return next;
}

bool TaskScheduler::HasFrameWaits() const
{
    if (!endOfFrame.empty())
        return true;
    return std::any_of(timed.begin(), timed.end(), [](const Wait& w) { return w.frame >= 0; });
}

size_t TaskScheduler::RunningCount() const { return live.size(); }

} // namespace engine
