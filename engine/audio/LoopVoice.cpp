/*
 * Start, Stop and Hold only write a request under the mutex. MixInto copies it, then renders
 * outside the lock, so the callers never wait for a block to be made.
 */
#include "engine/audio/LoopVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Fade.h"

namespace engine {

void LoopVoice::Start(const AudioStream* loop)
{
    std::lock_guard lock(mutex);
    // The raised count makes even the same loop restart from its top. A null or empty loop becomes
    // null, so MixInto never takes a remainder by a zero length.
    wanted = {loop && loop->Length() > 0 ? loop : nullptr, true, wanted.start + 1};
}

void LoopVoice::Stop()
{
    std::lock_guard lock(mutex);
    wanted.playing = false;
}

void LoopVoice::Hold(bool hold)
{
    std::lock_guard lock(mutex);
    wanted.playing = !hold;
}

bool LoopVoice::MixInto(std::span<float> out)
{
    Wanted now;
    {
        std::lock_guard lock(mutex);
        now = wanted;
    }
    // A new Start waits until what plays has faded out, then goes from the top.
    if (now.start != started && gain == 0) {
        current = now.loop;
        started = now.start;
        position = 0;
    }
    const float target = now.start == started && now.playing && current ? 1.0f : 0.0f;
    // Past this line current is set, since the gain only rises from zero with a loop to play.
    if (gain == 0 && target == 0)
        return false;
    made.resize(out.size());
    current->Render(position, made);
    position = (position + out.size()) % current->Length();
    const float step = Fade::Step(AudioClip::SampleRate);
    for (size_t i = 0; i < out.size(); ++i) {
        gain = Fade::Toward(gain, target, step);
        out[i] += made[i] * gain;
    }
    return true;
}

} // namespace engine
