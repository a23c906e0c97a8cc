#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Sounds through SDL2_mixer: effects on the free channels, the loop on a channel of its own. Where the device
// plays at the clips' own rate, the loop is kept as the game made it and turned into the device's format a
// block at a time as it plays (the same samples as turning it whole, in half the memory or less).
class MixerAudio : public AudioBackend {
public:
    // The open device, on DRIVER when given, or null when there is none (no driver, no sound card, a busy device,
    // no SDL2_mixer).
    static std::unique_ptr<MixerAudio> Open(const std::string& driver);
    ~MixerAudio() override;

    void Play(const std::string& name, const Maker& make) override;
    void StartLoop(const std::string& name, const Maker& make) override;
    void StopLoop() override;
    void HoldLoop(bool hold) override;
    // Takes CLIP, made ahead, as the sound NAME.
    void Keep(const std::string& name, AudioClip clip);

private:
    // A clip as the game made it until it is first played as an effect; from then on in the device's format, with
    // the mixer's chunk that plays it.
    struct Sound {
        AudioClip clip;
        std::vector<uint8_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    explicit MixerAudio(const MixerLibrary& mixer) : mixer(mixer) {}
    // The sound NAME, made on first use.
    Sound& SoundOf(const std::string& name, const Maker& make);
    // The sound's chunk, made on first use; null when it cannot be.
    Mix_Chunk* ChunkOf(Sound& sound);
    // Whether the loop plays from its clip, a block at a time.
    bool Streams(const Sound& sound) const;
    // Turns the streamed loop's block from sample start on into the device's format; false when SDL cannot.
    bool ConvertBlockAt(size_t start);
    // Mixes the loop's next samples into the device's buffer; on the sound thread.
    static void SDLCALL MixLoop(void* audio, Uint8* stream, int length);

    const MixerLibrary& mixer;
    std::map<std::string, Sound> sounds;
    std::string loop;
    // Whether the device plays at the clips' rate, and then how their samples are turned into its own.
    bool streamsLoops = false;
    SDL_AudioCVT toDevice{};
    Uint16 deviceFormat = 0;
    int bytesPerSample = 0;
    // The loop playing a block at a time (null for none), where it has got to, the block it is in, turned into the
    // device's format (from which sample, how many bytes), and whether it is held.
    static constexpr size_t NoBlock = static_cast<size_t>(-1);
    const Sound* streamed = nullptr;
    size_t position = 0;
    std::vector<uint8_t> block;
    size_t blockStart = NoBlock;
    size_t blockBytes = 0;
    std::atomic<bool> held{false};
};

} // namespace engine
