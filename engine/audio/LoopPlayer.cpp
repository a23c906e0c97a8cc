#include "engine/audio/LoopPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Samples made at a time: small enough to keep each call of the sound thread short.
constexpr size_t BlockSamples = 512;
} // namespace

LoopPlayer::LoopPlayer(int rate, int channelCount)
    : channels(static_cast<size_t>(channelCount)), fadeStep(static_cast<float>(1 / (FadeSeconds * rate))),
      converter(SDL_NewAudioStream(AUDIO_F32SYS, 1, AudioClip::SampleRate, AUDIO_F32SYS,
                                   static_cast<Uint8>(channelCount), rate)),
      block(BlockSamples)
{
}

LoopPlayer::~LoopPlayer()
{
    if (converter)
        SDL_FreeAudioStream(converter);
}

void LoopPlayer::Start(const AudioStream* loop)
{
    std::lock_guard lock(mutex);
    wanted = {loop && loop->Length() > 0 ? loop : nullptr, true, wanted.start + 1};
}

void LoopPlayer::Stop()
{
    std::lock_guard lock(mutex);
    wanted.playing = false;
}

void LoopPlayer::Hold(bool hold)
{
    std::lock_guard lock(mutex);
    wanted.playing = !hold;
}

bool LoopPlayer::Make(size_t frames)
{
    const auto bytes = static_cast<int>(frames * channels * sizeof(float));
    while (SDL_AudioStreamAvailable(converter) < bytes) {
        current->Render(position, block);
        position = (position + block.size()) % current->Length();
        if (SDL_AudioStreamPut(converter, block.data(), static_cast<int>(block.size() * sizeof(float))) != 0)
            return false;
    }
    heard.resize(frames * channels);
    return SDL_AudioStreamGet(converter, heard.data(), bytes) == bytes;
}

void LoopPlayer::MixInto(float* samples, size_t frames)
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
        if (converter)
            SDL_AudioStreamClear(converter);
    }
    const float target = now.start == started && now.playing && current ? 1.0f : 0.0f;
    if ((gain == 0 && target == 0) || !converter || !Make(frames))
        return;
    for (size_t f = 0; f < frames; ++f) {
        gain = gain < target ? std::min(target, gain + fadeStep) : std::max(target, gain - fadeStep);
        for (size_t c = 0; c < channels; ++c)
            samples[f * channels + c] += heard[f * channels + c] * gain;
    }
}

} // namespace engine
