#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/LoopVoice.h"

namespace engine {

// The whole of the game's sound in one channel at the game's rate, made where it plays (a page's sound thread):
// each effect on a voice of its own, the loop, either faded where it is switched, and their sum through the
// limiter. It needs nothing of SDL. Told what to play on the thread that makes it.
class SoundMix {
public:
    // Effects heard at once; one started while all play is not heard, as on the mixer's channels.
    static constexpr size_t Voices = 16;

    SoundMix();

    // Keeps CLIP as the effect ID, in place of what it held.
    void Keep(size_t id, AudioClip clip);
    // Starts the effect ID once; after a hush, the hushed effects stop and it is heard at once.
    void Play(size_t id);
    // Fades the effects that play out.
    void Hush();
    // The loop: started, stopped and held as LoopVoice says.
    LoopVoice& Loop() { return loop; }

    // Makes the mix's next samples, as many as OUT holds, into OUT.
    void Render(std::span<float> out);

private:
    // An effect playing: which, and how far it has got.
    struct Voice {
        size_t id;
        size_t at;
    };
    // Adds the effects' next samples into OUT, faded while they are hushed.
    void MixEffects(std::span<float> out);

    std::vector<AudioClip> clips;
    std::vector<Voice> voices;
    bool hushed = false;
    float effectsGain = 1;
    LoopVoice loop;
    Limiter limiter;
};

} // namespace engine
