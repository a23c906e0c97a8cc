#pragma once

#include <algorithm>

namespace engine {

// How sound comes in and goes out wherever it is switched, started or held: its gain moves a little each sample,
// over a tenth of a second from silence to full, so that it never clicks.
struct Fade {
    // How long a fade takes.
    static constexpr double Seconds = 0.1;

    // The gain's move in one sample at RATE samples a second.
    static float Step(int rate) { return static_cast<float>(1 / (Seconds * rate)); }
    // GAIN moved one STEP towards TARGET.
    static float Toward(float gain, float target, float step)
    {
        return gain < target ? std::min(target, gain + step) : std::max(target, gain - step);
    }
};

} // namespace engine
