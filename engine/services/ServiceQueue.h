#pragma once

#include <functional>
#include <memory>

namespace engine {

// Hands a service's work to the main thread: it runs at frame step 2 (between frames), and only
// while the queue still exists, so a service that has been replaced never hears from its old work.
class ServiceQueue {
public:
    ServiceQueue() = default;
    ServiceQueue(const ServiceQueue&) = delete;
    ServiceQueue& operator=(const ServiceQueue&) = delete;

    // Runs WORK at step 2 of the next frame.
    void Post(std::function<void()> work);
    // Runs WORK at step 2 of the first frame whose game time has reached DUE.
    void PostAt(double due, std::function<void()> work);
    // Runs WORK at step 2 of every frame from the next one on, for as long as it returns true.
    void PostEveryFrame(std::function<bool()> work);

private:
    std::shared_ptr<bool> token = std::make_shared<bool>(true);
};

} // namespace engine
