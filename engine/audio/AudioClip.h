#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A sound as the game makes it: mono 16-bit samples at SampleRate.
struct AudioClip {
    static constexpr int SampleRate = 22050;

    std::vector<int16_t> samples;

    // Length in seconds.
    double Seconds() const { return static_cast<double>(samples.size()) / SampleRate; }
};

} // namespace engine
