#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/LoopPlayer.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Sounds through SDL2_mixer: effects on its channels, each turned into the device's format once; the loop made
// and turned a block at a time as it plays. The device mixes in floating point, which never clips, and the sum
// of effects and music goes through a limiter that keeps it under full scale.
class MixerAudio : public AudioBackend {
public:
    // The open device, on the driver SDL was told to use, or null when there is none (no driver, no sound card, a
    // busy device, no SDL2_mixer). It may open on any thread.
    static std::unique_ptr<MixerAudio> Open();
    // Tells SDL to open devices on DRIVER (none: its own choice; the SDL_AUDIODRIVER variable still has the last
    // word). On the main thread, before Open.
    static void UseDriver(const std::string& driver);
    ~MixerAudio() override;

    void Play(const std::string& name, const Maker& make) override;
    void StartLoop(const std::string& name, const LoopMaker& make) override;
    void StopLoop() override;
    void HoldLoop(bool hold) override;
    void HushEffects() override;
    void MakeAhead(const std::string& name, const Maker& make) override;
    // Makes every effect of EFFECTS and every loop of LOOPS ready to play, so that none is made when it first
    // plays; on the thread that opened the device, before the device is used.
    void MakeAllAhead(const std::map<std::string, Maker>& effects, const std::map<std::string, LoopMaker>& loops);

private:
    MixerAudio(const MixerLibrary& mixer, int rate, int channels);
    // The effect's chunk in the device's format, made on first use; null when it cannot be.
    Mix_Chunk* ChunkOf(const std::string& name, const Maker& make);
    // The loop NAME, made on first use.
    const AudioStream* LoopOf(const std::string& name, const LoopMaker& make);
    // Fades the effects already mixed into SAMPLES out while they are hushed; on the sound thread.
    void FadeEffects(float* samples, size_t frames);
    // The last step of the device's mix: the effects faded as asked, the music added, the sum limited.
    static void SDLCALL PostMix(void* audio, Uint8* stream, int length);

    // An effect in the device's format, with the mixer's chunk that plays it.
    struct Sound {
        std::vector<uint8_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    const MixerLibrary& mixer;
    const int rate;
    const size_t channels;
    const float fadeStep;
    std::map<std::string, Sound> sounds;
    std::map<std::string, std::unique_ptr<AudioStream>> loops;
    std::string loop;
    LoopPlayer music;
    Limiter limiter;
    // Hushed effects fade out; a new effect after them halts them and is heard at once. The sound thread's gain
    // jumps back up when it sees woken change.
    std::atomic<bool> hushed{false};
    std::atomic<uint32_t> woken{0};
    uint32_t wokenSeen = 0;
    float effectsGain = 1;
};

} // namespace engine
