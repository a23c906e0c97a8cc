#pragma once

// Sounds for the mix's tests: a steady tone as an effect, music as loud as a sample can be, and the peak of what
// came out.

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine::tests {

inline constexpr double Pi = 3.14159265358979323846;

// A steady tone at VOLUME (of full scale) for SECONDS.
inline AudioClip Tone(double hertz, double volume, double seconds)
{
    AudioClip clip;
    for (int i = 0; i < static_cast<int>(seconds * AudioClip::SampleRate); ++i)
        clip.samples.push_back(
            static_cast<int16_t>(std::lround(volume * 32767 * std::sin(2 * Pi * hertz * i / AudioClip::SampleRate))));
    return clip;
}

// Music as loud as a clip can be, a second round.
class LoudMusic : public AudioStream {
public:
    size_t Length() const override { return AudioClip::SampleRate; }
    void Render(size_t start, std::span<float> out) const override
    {
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<float>(std::sin(2 * Pi * 110 * static_cast<double>(start + i) / AudioClip::SampleRate));
    }
};

inline AudioBackend::LoopMaker Loud()
{
    return [] { return std::make_unique<LoudMusic>(); };
}

inline float Peak(std::span<const float> samples)
{
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// The largest step from one sample to the next: a cut, or a click, makes a large one.
inline float LargestJump(std::span<const float> samples)
{
    float jump = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        jump = std::max(jump, std::abs(samples[i] - samples[i - 1]));
    return jump;
}

} // namespace engine::tests
