#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace engine {

// One streamed loop as it is heard, in one channel at the game's rate (AudioClip::SampleRate): made a block at a
// time, and faded in or out wherever it starts, stops or holds, so that switching the music never clicks. It may
// be told what to play on one thread and made on another, the sound thread.
class LoopVoice {
public:
    // Plays LOOP (which must outlive the voice) from its top, once what plays has faded out.
    void Start(const AudioStream* loop);
    // Fades the loop out; only a Start plays it again, from the top.
    void Stop();
    // Fades the loop out and holds its place (HOLD), or fades it back in from there.
    void Hold(bool hold);

    // Adds the loop's next samples, as many as OUT holds, into OUT; on the sound thread. While the loop is silent
    // it adds nothing and says so (false).
    bool MixInto(std::span<float> out);

private:
    // What was asked for: the loop, whether it is heard, and which Start that was.
    struct Wanted {
        const AudioStream* loop = nullptr;
        bool playing = false;
        uint64_t start = 0;
    };

    std::mutex mutex;
    Wanted wanted;
    // The sound thread's own: the loop it plays, for which Start, where it has got to, and how loud it is now.
    const AudioStream* current = nullptr;
    uint64_t started = 0;
    size_t position = 0;
    float gain = 0;
    std::vector<float> made;
};

} // namespace engine
