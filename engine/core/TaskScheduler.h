#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/TimedTask.h"

namespace engine {

class Component;

// Runs timed tasks: starts them, keeps their waits, resumes them at their step of the frame,
// and stops them when their owner goes.
class TaskScheduler {
public:
    // Runs the task's first step now, owned by owner; returns a handle to wait on.
    TaskHandle Start(TimedTask task, Component& owner);
    // Stops every task owned by the object whose lifetime token this is; their waiters resume.
    void StopOwnedBy(const std::shared_ptr<Lifetime>& owner);
    // Stops everything (the runtime is going away).
    void StopAll();

    // A timed wait; an ambient one is a step of a motion that plays by itself (WaitAmbient).
    void WaitUntil(const std::shared_ptr<TaskState>& task, double wakeTime, bool ambient = false);
    void WaitNextFrame(const std::shared_ptr<TaskState>& task, int64_t frame);
    void WaitEndOfFrame(const std::shared_ptr<TaskState>& task);

    // Frame step 5: resumes the timed and next-frame waits that are due, in the order they began.
    void ResumeDue(double now, int64_t frame);
    // Frame step 9: resumes the end-of-frame waits.
    void ResumeEndOfFrame();

    // Earliest wake-up time of a timed wait, or a negative number when none waits on time.
    double NextWakeTime() const;
    // Whether any task waits for the next frame or the end of a frame.
    bool HasFrameWaits() const;
    // Tasks started and not yet ended.
    size_t RunningCount() const;
    // Whether this frame's waits that ended were all ambient, and there was at least one.
    bool ResumedOnlyAmbient() const { return ambientResumed && !otherResumed; }

    // Resumes a suspended task, and finishes stopping it if it was stopped while running.
    void Resume(const std::shared_ptr<TaskState>& task);
    // Marks a task ended and resumes the tasks waiting on it, at once.
    void Finish(const std::shared_ptr<TaskState>& task);

private:
    struct Wait {
        std::weak_ptr<TaskState> task;
        double wakeTime;
        int64_t frame;  // >= 0 for a next-frame wait
        bool ambient = false;
    };
    void Stop(const std::shared_ptr<TaskState>& task);
    void Forget(const TaskState* task);

    std::vector<std::shared_ptr<TaskState>> live;
    std::vector<Wait> timed;
    std::vector<std::weak_ptr<TaskState>> endOfFrame;
    bool ambientResumed = false;
    bool otherResumed = false;
};

} // namespace engine
