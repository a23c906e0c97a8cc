#pragma once

#include <SDL.h>

#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/Fade.h"
#include "engine/audio/LoopVoice.h"

namespace engine {

// Plays one streamed loop into the sound device's buffer: made a block at a time as the device asks for it, faded
// in or out wherever it starts, stops or holds (LoopVoice), and turned into the device's channels and rate. Told
// what to play on the main thread, played on the sound thread.
class LoopPlayer {
public:
    // How long a fade takes.
    static constexpr double FadeSeconds = Fade::Seconds;

    // A player for a device of CHANNELS interleaved float samples at RATE a second.
    LoopPlayer(int rate, int channels);
    ~LoopPlayer();
    LoopPlayer(const LoopPlayer&) = delete;
    LoopPlayer& operator=(const LoopPlayer&) = delete;

    // Plays LOOP (which must outlive the player) from its top, once what plays has faded out.
    void Start(const AudioStream* loop);
    // Fades the loop out; only a Start plays it again, from the top.
    void Stop();
    // Fades the loop out and holds its place (HOLD), or fades it back in from there.
    void Hold(bool hold);

    // Adds the loop's next FRAMES frames into SAMPLES; on the sound thread.
    void MixInto(float* samples, size_t frames);

private:
    // The loop's next FRAMES frames in the device's format, in heard; false while it is silent.
    bool Make(size_t frames);

    const int rate;
    const size_t channels;
    LoopVoice voice;
    SDL_AudioStream* converter;
    std::vector<float> block;
    std::vector<float> heard;
};

} // namespace engine
