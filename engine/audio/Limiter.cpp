#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Long enough to bring the gain down smoothly before a peak, short enough that nobody hears the sound as late.
constexpr double LookAheadSeconds = 0.002;
// How quickly the gain comes back once the peak has passed: slow enough not to pump on a run of effects.
constexpr double ReleaseSeconds = 0.06;
} // namespace

Limiter::Limiter(int rate, int channelCount)
    : channels(static_cast<size_t>(std::max(1, channelCount))),
      delay(std::max<size_t>(1, static_cast<size_t>(std::lround(rate * LookAheadSeconds)))),
      release(static_cast<float>(1 - std::exp(-1.0 / (ReleaseSeconds * rate)))), waiting(delay * channels, 0.0f),
      held(delay + 1, 1.0f), needs(delay + 1), heldSum(static_cast<double>(delay + 1)), unreducedFrames(delay + 1)
{
}

// The lowest gain any frame still inside the look-ahead needs, GAIN being the newest frame's.
float Limiter::LowestNeed(float gain)
{
    const size_t size = needs.size();
    while (needsCount > 0 && needs[needsFirst].frame + size <= frame) {
        needsFirst = (needsFirst + 1) % size;
        --needsCount;
    }
    while (needsCount > 0 && needs[(needsFirst + needsCount - 1) % size].gain >= gain)
        --needsCount;
    needs[(needsFirst + needsCount) % size] = {frame, gain};
    ++needsCount;
    return needs[needsFirst].gain;
}

// Each frame comes out delay frames late, times the average of the gains held over the last delay + 1 frames.
// Every one of those held gains is at most what the frame coming out needs, so their average is too.
void Limiter::Process(float* samples, size_t frames)
{
    if (AtRest() && std::all_of(samples, samples + frames * channels,
                                [](float sample) { return std::abs(sample) <= Ceiling; })) {
        PassLate(samples, frames);
        return;
    }
    const size_t window = delay + 1;
    for (size_t f = 0; f < frames; ++f, ++frame) {
        float* in = samples + f * channels;
        float peak = 0;
        for (size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(in[c]));
        const float need = peak > Ceiling ? Ceiling / peak : 1.0f;
        lastHeld = std::min(LowestNeed(need), lastHeld + (1 - lastHeld) * release);
        // Within a millionth it is back: the rest of the way would take for ever in floating point.
        if (lastHeld > 1 - 1e-6f)
            lastHeld = 1;
        unreducedFrames = lastHeld < 1 ? 0 : unreducedFrames + 1;
        float& oldest = held[frame % window];
        heldSum += static_cast<double>(lastHeld) - static_cast<double>(oldest);
        oldest = lastHeld;
        const auto gain = static_cast<float>(heldSum / static_cast<double>(window));

        float* out = waiting.data() + (frame % delay) * channels;
        for (size_t c = 0; c < channels; ++c) {
            const float late = out[c];
            out[c] = in[c];
            // Rounding in the average can leave a sample a hair over the ceiling.
            in[c] = std::clamp(late * gain, -Ceiling, Ceiling);
        }
    }
}

bool Limiter::AtRest()
{
    if (unreducedFrames <= delay)
        return false;
    // Every held gain is 1 again: their sum is exact once more, whatever rounding it gathered.
    heldSum = static_cast<double>(delay + 1);
    return true;
}

void Limiter::PassLate(float* samples, size_t frames)
{
    for (size_t f = 0; f < frames; ++f, ++frame) {
        float* out = waiting.data() + (frame % delay) * channels;
        for (size_t c = 0; c < channels; ++c)
            std::swap(out[c], samples[f * channels + c]);
    }
}

} // namespace engine
