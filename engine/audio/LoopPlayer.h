#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace engine {

// Plays one streamed loop into the sound device's buffer: made a block at a time as the device asks for it,
// turned into the device's channels and rate, and faded in or out wherever it starts, stops or holds, so that
// switching the music never clicks. Told what to play on the main thread, played on the sound thread.
class LoopPlayer {
public:
    // How long a fade takes.
    static constexpr double FadeSeconds = 0.1;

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
    // What the main thread asked for: the loop, whether it is heard, and which Start that was.
    struct Wanted {
        const AudioStream* loop = nullptr;
        bool playing = false;
        uint64_t start = 0;
    };
    // The loop's next FRAMES frames in the device's format, in heard.
    bool Make(size_t frames);

    const size_t channels;
    const float fadeStep;
    std::mutex mutex;
    Wanted wanted;
    // The sound thread's own: the loop it plays, for which Start, where it has got to, and how loud it is now.
    const AudioStream* current = nullptr;
    uint64_t started = 0;
    size_t position = 0;
    float gain = 0;
    SDL_AudioStream* converter;
    std::vector<float> block;
    std::vector<float> heard;
};

} // namespace engine
