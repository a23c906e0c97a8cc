#pragma once

#include <cstdint>

namespace engine {

// Game time of the running frame, kept in double precision.
class Time {
public:
    // Seconds of game time at the current frame.
    static double time();
    // Seconds since the previous frame.
    static float deltaTime();
    // Frames begun so far (the first frame is 1).
    static int64_t frameCount();
};

} // namespace engine
