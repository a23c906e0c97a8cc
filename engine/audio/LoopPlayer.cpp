#include "engine/audio/LoopPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Samples made at a time: small enough to keep each call of the sound thread short.
constexpr size_t BlockSamples = 512;
} // namespace

LoopPlayer::LoopPlayer(int deviceRate, int channelCount)
    : rate(deviceRate), channels(static_cast<size_t>(channelCount)),
      converter(SDL_NewAudioStream(AUDIO_F32SYS, 1, AudioClip::SampleRate, AUDIO_F32SYS,
                                   static_cast<Uint8>(channelCount), deviceRate)),
      block(BlockSamples)
{
}

LoopPlayer::~LoopPlayer()
{
    if (converter)
        SDL_FreeAudioStream(converter);
}

void LoopPlayer::Start(const AudioStream* loop) { voice.Start(loop); }

void LoopPlayer::Stop() { voice.Stop(); }

void LoopPlayer::Hold(bool hold) { voice.Hold(hold); }

// As many of the loop's samples as the device's frames still missing come to, so that at the game's own rate
// nothing is made ahead and each fade starts at the frame it is asked in.
bool LoopPlayer::Make(size_t frames)
{
    const size_t frameBytes = channels * sizeof(float);
    const size_t bytes = frames * frameBytes;
    for (size_t available; (available = static_cast<size_t>(SDL_AudioStreamAvailable(converter))) < bytes;) {
        const size_t missing = (bytes - available + frameBytes - 1) / frameBytes;
        const size_t count = std::clamp<size_t>(
            (missing * AudioClip::SampleRate + static_cast<size_t>(rate) - 1) / static_cast<size_t>(rate), 1,
            BlockSamples);
        std::fill_n(block.begin(), count, 0.0f);
        if (!voice.MixInto(std::span<float>(block.data(), count)) && available == 0)
            return false;
        if (SDL_AudioStreamPut(converter, block.data(), static_cast<int>(count * sizeof(float))) != 0)
            return false;
    }
    heard.resize(frames * channels);
    return SDL_AudioStreamGet(converter, heard.data(), static_cast<int>(bytes)) == static_cast<int>(bytes);
}

void LoopPlayer::MixInto(float* samples, size_t frames)
{
    if (!converter || !Make(frames))
        return;
    for (size_t i = 0; i < frames * channels; ++i)
        samples[i] += heard[i];
}

} // namespace engine
