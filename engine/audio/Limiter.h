#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The last step of the mix, so that no number of sounds at once ever clips: it looks a little ahead, turns the
// gain down smoothly before a peak that would pass its ceiling, and lets it back up slowly afterwards. Sound
// under the ceiling passes unchanged, only later by the look-ahead.
class Limiter {
public:
    // The loudest a sample leaves the limiter, a little under full scale.
    static constexpr float Ceiling = 0.9f;

    // A limiter for frames of CHANNELS interleaved samples at RATE a second.
    Limiter(int rate, int channels);

    // Limits FRAMES frames of interleaved samples in place.
    void Process(float* samples, size_t frames);
    // How many frames late the sound comes out.
    size_t Delay() const { return delay; }

private:
    // The gain the frame going in needs, and the lowest of those still inside the look-ahead, oldest first.
    struct Need {
        size_t frame;
        float gain;
    };
    float LowestNeed(float gain);
    // Whether no gain is held down any more, so that quiet frames only need their delay.
    bool AtRest();
    // Lets FRAMES frames through at full gain, only late.
    void PassLate(float* samples, size_t frames);

    size_t channels;
    size_t delay;
    float release;
    // The frames waiting their turn and the held gains averaged over the look-ahead, both rings of delay + 1.
    std::vector<float> waiting;
    std::vector<float> held;
    std::vector<Need> needs;
    size_t needsFirst = 0;
    size_t needsCount = 0;
    size_t frame = 0;
    float lastHeld = 1;
    double heldSum;
    // How many frames have gone in since the gain was last held down.
    size_t unreducedFrames;
};

} // namespace engine
