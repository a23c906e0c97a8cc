#pragma once

#include <cstdint>

namespace engine {

// The runtime's game clock.
struct Clock {
    double time = 0;
    double deltaTime = 1.0 / 60.0;
    int64_t frame = 0;
};

} // namespace engine
