/*
 * Checks when coroutine tasks started on a component run, resume and stop, mostly by comparing
 * logs of events tagged with their frame. Small coroutines wait on seconds, frames or another
 * task's handle and call Note; the tests start them through StartTask, advance the runtime and
 * take the log. Frames are numbered from the creation of the runtime, 60 to a second, so 0.1
 * seconds is 6 frames. Tests that loop over cases make a Runtime per case, which restarts the
 * numbering.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TimedTask.h"
#include "tests/engine/CoreProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using tests::Probe;
using Log = std::vector<std::string>;

class TimedTaskTest : public tests::EngineTest {
public:
    // Notes an event with the frame it happened in.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

protected:
    // A component to own tasks, on an object of its own.
    Probe& Host(const char* name = "host") { return Object::CreateGameObject(name).AddComponent<Probe>(); }
};

// The waits run one after another, so their frames add up. The vector is taken by value because
// the coroutine reads it after suspending; endFrame must stay valid until the last wait is over.
TimedTask WaitsThenNotesFrame(std::vector<double> waits, int64_t* endFrame)
{
    for (double seconds : waits)
        co_await WaitSeconds{seconds};
    *endFrame = Time::frameCount();
}

TEST_F(TimedTaskTest, AWaitOfSecondsTakesExactlyItsFramesWhateverFrameItStartsIn)
{
    struct Case {
        int64_t startFrame;
        std::vector<double> waits;
        int64_t frames;
    };
    // At 60 frames a second 0.3 seconds is 18 frames from any of these starting frames. Waits in a
    // row must not gain a frame through rounding: 0.2, 0.1, 0.3 and 0.05 seconds give 12 + 6 + 18
    // + 3 = 39.
    const std::vector<Case> cases = {
        {1, {0.3}, 18},          {2, {0.3}, 18},       {7, {0.3}, 18},  {59, {0.3}, 18},
        {3601, {0.3}, 18},       {1, {0.5}, 30},       {13, {0.5}, 30}, {1, {0.3, 0.3}, 36},
        {250, {0.3, 0.3}, 36},   {1, {1 / 60.0}, 1},   {5, {0.1}, 6},   {1, {0.2, 0.1, 0.3, 0.05}, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.startFrame) + ", " + std::to_string(c.waits.size()) + " waits");
        Runtime own;
        Probe& host = Host();
        int64_t endFrame = -1;
        host.onUpdate = [&] {
            if (Time::frameCount() == c.startFrame)
                host.StartTask(WaitsThenNotesFrame(c.waits, &endFrame));
        };
        // Gives up 100 frames after the start; a task that has not ended leaves endFrame at -1 and
        // fails the comparison instead of hanging the test.
        while (endFrame < 0 && Time::frameCount() < c.startFrame + 100)
            own.RunFrame();
        EXPECT_EQ(endFrame - c.startFrame, c.frames);
    }
}

TimedTask Steps(TimedTaskTest* test)
{
    test->Note("first step");
    co_await NextFrame{};
    test->Note("next frame");
    co_await EndOfFrame{};
    test->Note("end of frame");
}

// StartTask runs the coroutine up to its first co_await before it returns, hence the note in frame
// 0. In frame 1 NextFrame resumes after Update and before OnGUI, and EndOfFrame resumes after
// OnGUI in that same frame.
TEST_F(TimedTaskTest, TheFirstStepRunsAtOnceAndFrameWaitsResumeAtTheirSteps)
{
    Probe& host = Object::CreateGameObject("host").AddComponent<Probe>(log, "host");
    log.clear();
    TaskHandle handle = host.StartTask(Steps(this));
    EXPECT_EQ(TakeLog(), Log{"first step@0"});
    EXPECT_FALSE(handle.IsDone());
    Frames(1);
    EXPECT_EQ(TakeLog(), (Log{"host.Start", "host.Update", "next frame@1", "host.OnGUI", "end of frame@1"}));
    EXPECT_TRUE(handle.IsDone());
}

TimedTask Leaf(TimedTaskTest* test, std::string name, double seconds)
{
    // With zero seconds there is no co_await at all, so the task has ended by the time StartTask
    // returns.
    if (seconds > 0)
        co_await WaitSeconds{seconds};
    test->Note(name + " ends");
}

TimedTask Middle(TimedTaskTest* test, Component* owner, double seconds)
{
    co_await owner->StartTask(Leaf(test, "leaf", seconds));
    test->Note("middle ends");
}

TimedTask Outer(TimedTaskTest* test, Component* owner, double seconds)
{
    co_await owner->StartTask(Middle(test, owner, seconds));
    test->Note("outer ends");
}

// With no wait in the leaf the whole chain ends inside the first StartTask. With 0.3 seconds
// nothing is logged through frame 17, and in frame 18 each ending resumes the next task out,
// without costing a frame per level.
TEST_F(TimedTaskTest, ANestedChainResumesInTheFrameItsInnermostTaskEnds)
{
    Probe& host = Host();
    TaskHandle quick = host.StartTask(Outer(this, &host, 0));
    EXPECT_TRUE(quick.IsDone());
    EXPECT_EQ(TakeLog(), (Log{"leaf ends@0", "middle ends@0", "outer ends@0"}));

    host.StartTask(Outer(this, &host, 0.3));
    Frames(17);
    EXPECT_TRUE(TakeLog().empty());
    Frames(1);
    EXPECT_EQ(TakeLog(), (Log{"leaf ends@18", "middle ends@18", "outer ends@18"}));
}

TimedTask AwaitHandle(TimedTaskTest* test, TaskHandle handle, std::string name)
{
    test->Note(name + " waits");
    co_await handle;
    test->Note(name + " resumes");
}

// A handle whose task has ended lets the awaiting coroutine carry straight on, so "late" waits and
// resumes in frame 0. The 0.1 second task ends in frame 6 and its two waiters resume in that
// frame.
TEST_F(TimedTaskTest, AwaitingAnEndedTaskDoesNotSuspendAndWaitersResumeInTheOrderTheyBeganWaiting)
{
    Probe& host = Host();
    TaskHandle ended = host.StartTask(Leaf(this, "ended", 0));
    host.StartTask(AwaitHandle(this, ended, "late"));
    EXPECT_EQ(TakeLog(), (Log{"ended ends@0", "late waits@0", "late resumes@0"}));

    TaskHandle slow = host.StartTask(Leaf(this, "slow", 0.1));
    host.StartTask(AwaitHandle(this, slow, "second"));
    host.StartTask(AwaitHandle(this, slow, "third"));
    Frames(6);
    EXPECT_EQ(TakeLog(), (Log{"second waits@0", "third waits@0", "slow ends@6", "second resumes@6", "third resumes@6"}));
}

TimedTask TwoFrames(TimedTaskTest* test, std::string name)
{
    co_await NextFrame{};
    co_await NextFrame{};
    test->Note(name);
}

TimedTask TwoFramesOfTime(TimedTaskTest* test, std::string name)
{
    co_await WaitSeconds{2 / 60.0};
    test->Note(name);
}

// TwoFrames begins its second wait in frame 1, while TwoFramesOfTime began its only wait in frame
// 0. Both fall due in frame 2, where the older wait goes first although its task was started
// later.
TEST_F(TimedTaskTest, DueTasksResumeInTheOrderTheyStartedWaitingNotTheOrderTheyStarted)
{
    Probe& host = Host();
    // Both wake in frame 2; the second began its last wait first.
    host.StartTask(TwoFrames(this, "started first"));
    host.StartTask(TwoFramesOfTime(this, "started second"));
    Frames(2);
    EXPECT_EQ(TakeLog(), (Log{"started second@2", "started first@2"}));
}

// Notes when the coroutine frame, and so its locals, is destroyed.
struct LocalsNote {
    TimedTaskTest* test;
    ~LocalsNote() { test->Note("locals gone"); }
};

TimedTask Sleeper(TimedTaskTest* test)
{
    LocalsNote locals{test};
    // The tests destroy the owner well before these 30 frames are over, so "sleeper woke" must not
    // show up in a log.
    co_await WaitSeconds{0.5};
    test->Note("sleeper woke");
}

// DestroyImmediate acts between frames, while the count is still 2; Destroy is carried out during
// frame 3. Either way the sleeper's locals go first, and then the waiter, which lives on another
// object, resumes in the same frame.
TEST_F(TimedTaskTest, ATaskStopsWithItsOwnerAndItsWaitersResume)
{
    struct Case {
        const char* what;
        bool immediate;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"destroyed at once after frame 2", true, {"waiter waits@0", "locals gone@2", "waiter resumes@2"}},
        {"destroyed at the end of frame 3", false, {"waiter waits@0", "locals gone@3", "waiter resumes@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime own;
        Probe& owner = Host("owner");
        Probe& other = Host("other");
        TaskHandle sleeper = owner.StartTask(Sleeper(this));
        other.StartTask(AwaitHandle(this, sleeper, "waiter"));
        Frames(2);
        if (c.immediate)
            Object::DestroyImmediate(owner.gameObject());
        else
            Object::Destroy(owner.gameObject());
        Frames(1);
        EXPECT_TRUE(sleeper.IsDone());
        EXPECT_EQ(TakeLog(), c.expected);
        // Runs past frame 30, when the sleeper would have woken, to show that no wake-up is left
        // behind.
        Frames(60);
        EXPECT_TRUE(TakeLog().empty());
        EXPECT_EQ(own.tasks().RunningCount(), 0u);
    }
}

// Notes whether the awaited task ran to its end or was stopped.
TimedTask AwaitAndTell(TimedTaskTest* test, TaskHandle handle, std::string name)
{
    const bool ranToItsEnd = co_await handle;
    test->Note(name + (ranToItsEnd ? " sees it ran to its end" : " sees it stopped"));
}

// Awaiting a handle yields true if the task ran to its end and false if it was stopped. The handle
// keeps that answer after the owner is gone, so waiters that start after the destruction in frame
// 10 still get the right result.
TEST_F(TimedTaskTest, AWaiterKnowsWhetherTheTaskRanToItsEndOrWasStopped)
{
    Runtime own;
    Probe& owner = Host("owner");
    Probe& other = Host("other");
    TaskHandle leaf = owner.StartTask(Leaf(this, "leaf", 0.1));
    TaskHandle sleeper = owner.StartTask(Sleeper(this));
    other.StartTask(AwaitAndTell(this, leaf, "first"));
    other.StartTask(AwaitAndTell(this, sleeper, "second"));
    Frames(10);
    Object::DestroyImmediate(owner.gameObject());
    other.StartTask(AwaitAndTell(this, leaf, "late"));
    other.StartTask(AwaitAndTell(this, sleeper, "later"));
    EXPECT_EQ(TakeLog(), (Log{"leaf ends@6", "first sees it ran to its end@6", "locals gone@10", "second sees it stopped@10",
                              "late sees it ran to its end@10", "later sees it stopped@10"}));
    EXPECT_FALSE(leaf.WasStopped());
    EXPECT_TRUE(sleeper.WasStopped());
}

// Destroys its own object from inside one of its tasks, then keeps using itself.
class SelfDestroyer : public Component {
public:
    explicit SelfDestroyer(TimedTaskTest& owningTest) : test(owningTest) {}
    TimedTaskTest& test;
    int steps = 0;
    bool endWithReturn = false;

    TimedTask Run(int destroyAtStep)
    {
        LocalsNote locals{&test};
        while (true) {
            // Step 1 runs inside StartTask in frame 0, so step n runs in frame n - 1.
            ++steps;
            if (steps == destroyAtStep) {
                // The lines after this still read steps, test and endWithReturn, so the
                // component's memory has to outlast the running step.
                Object::DestroyImmediate(gameObject());
                test.Note("step " + std::to_string(steps) + " after destroy");
                if (endWithReturn)
                    co_return;
            }
            co_await NextFrame{};
        }
    }
};

TEST_F(TimedTaskTest, AnOwnerDestroyingItselfMidStepStopsTheTaskCleanly)
{
    struct Case {
        int destroyAtStep;
        bool endWithReturn;
        Log expected;
    };
    // Destroying at step 1 finishes the task inside StartTask, so the waiter comes to an ended
    // task. At step 3 the waiter is already waiting and resumes in frame 2. In both, the locals go
    // only after the step has finished.
    const std::vector<Case> cases = {
        {1, false, {"step 1 after destroy@0", "locals gone@0", "waiter waits@0", "waiter resumes@0"}},
        {1, true, {"step 1 after destroy@0", "locals gone@0", "waiter waits@0", "waiter resumes@0"}},
        {3, false, {"waiter waits@0", "step 3 after destroy@2", "locals gone@2", "waiter resumes@2"}},
        {3, true, {"waiter waits@0", "step 3 after destroy@2", "locals gone@2", "waiter resumes@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("destroy at step " + std::to_string(c.destroyAtStep) + (c.endWithReturn ? ", then return" : ""));
        Runtime own;
        Probe& other = Host("other");
        SelfDestroyer& doomed = Object::CreateGameObject("doomed").AddComponent<SelfDestroyer>(*this);
        doomed.endWithReturn = c.endWithReturn;
        // With destroyAtStep 1 doomed is destroyed before this returns, so only the handle is used
        // afterwards.
        TaskHandle run = doomed.StartTask(doomed.Run(c.destroyAtStep));
        other.StartTask(AwaitHandle(this, run, "waiter"));
        Frames(5);
        EXPECT_EQ(TakeLog(), c.expected);
        EXPECT_TRUE(run.IsDone());
        EXPECT_EQ(own.scene().Find("doomed"), nullptr);
        EXPECT_EQ(own.tasks().RunningCount(), 0u);
    }
}

} // namespace
} // namespace engine
