/*
 * Posts work to the current Runtime together with a weak reference to the queue's token, and looks
 * at that token just before running, so destroying the queue silently drops whatever is still
 * waiting. Delayed and repeating work is done by posting itself again.
 */
#include "engine/services/ServiceQueue.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <utility>

namespace engine {

namespace {
// Game time is a frame count over 60 kept in doubles; allow for the rounding.
constexpr double TimeSlack = 1e-6;

void PostGuarded(std::weak_ptr<bool> token, std::function<void()> work)
{
    Runtime::Current().Post([token = std::move(token), work = std::move(work)] {
        if (!token.expired())
            work();
    });
}

void PostWhenDue(std::weak_ptr<bool> token, double due, std::function<void()> work)
{
    PostGuarded(token, [token, due, work = std::move(work)]() mutable {
        // With DUE at 2.0, a clock reading 1.9999999 already counts; otherwise the work moves on
        // into a new posting.
        if (Time::time() + TimeSlack >= due)
            work();
        else
            PostWhenDue(token, due, std::move(work));
    });
}

void PostRepeating(std::weak_ptr<bool> token, std::function<bool()> work)
{
    PostGuarded(token, [token, work = std::move(work)]() mutable {
        // If the work destroys its own queue and returns true, the new posting finds the token
        // expired and does nothing.
        if (work())
            PostRepeating(token, std::move(work));
    });
}
} // namespace

void ServiceQueue::Post(std::function<void()> work) { PostGuarded(token, std::move(work)); }

void ServiceQueue::PostAt(double due, std::function<void()> work) { PostWhenDue(token, due, std::move(work)); }

void ServiceQueue::PostEveryFrame(std::function<bool()> work) { PostRepeating(token, std::move(work)); }

} // namespace engine
