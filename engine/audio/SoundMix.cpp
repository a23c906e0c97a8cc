/*
 * Render builds each block in a fixed order: effects summed, the hush fade laid over that sum, the
 * loop added, the limiter last. The fade must come before the loop, or hushing the effects would
 * quiet the music too.
 */
#include "engine/audio/SoundMix.h"

#include <algorithm>
#include <utility>

#include "engine/audio/Fade.h"

namespace engine {

SoundMix::SoundMix() : limiter(AudioClip::SampleRate, 1) { voices.reserve(Voices); }

void SoundMix::Keep(size_t id, AudioClip clip)
{
    // Ids index the vector directly: keeping id 5 first leaves 0 to 4 as empty clips, which Play
    // ignores.
    if (clips.size() <= id)
        clips.resize(id + 1);
    clips[id] = std::move(clip);
}

void SoundMix::Play(size_t id)
{
    if (id >= clips.size() || clips[id].samples.empty())
        return;
    if (hushed) {
        voices.clear();
        hushed = false;
        effectsGain = 1;
    }
    if (voices.size() < Voices)
        voices.push_back({id, 0});
}

void SoundMix::Hush() { hushed = true; }

void SoundMix::MixEffects(std::span<float> out)
{
    for (Voice& voice : voices) {
        const std::vector<int16_t>& samples = clips[voice.id].samples;
        // With 100 samples left and a block of 512, the voice adds 100 and is dropped below.
        const size_t count = std::min(out.size(), samples.size() - voice.at);
        for (size_t i = 0; i < count; ++i)
            out[i] += static_cast<float>(samples[voice.at + i]) / 32768;
        voice.at += count;
    }
    std::erase_if(voices, [this](const Voice& voice) { return voice.at == clips[voice.id].samples.size(); });
    const float target = hushed ? 0.0f : 1.0f;
    // At full gain with no hush the samples stay untouched.
    if (effectsGain == target && target == 1)
        return;
    const float step = Fade::Step(AudioClip::SampleRate);
    for (float& sample : out) {
        effectsGain = Fade::Toward(effectsGain, target, step);
        sample *= effectsGain;
    }
    // Faded out, the hushed effects are over.
    if (effectsGain == 0)
        voices.clear();
}

void SoundMix::Render(std::span<float> out)
{
    std::fill(out.begin(), out.end(), 0.0f);
    MixEffects(out);
    loop.MixInto(out);
    limiter.Process(out.data(), out.size());
}

} // namespace engine
