#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Sounds through SDL2_mixer: effects on the free channels, the loop on a channel of its own.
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
    void Keep(const std::string& name, const AudioClip& clip);

private:
    // A clip in the device's format: its samples, and the mixer's chunk that plays them.
    struct Sound {
        std::vector<uint8_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    explicit MixerAudio(const MixerLibrary& mixer) : mixer(mixer) {}
    // The clip NAME's chunk, made on first use; null when it cannot be.
    Mix_Chunk* Chunk(const std::string& name, const Maker& make);

    const MixerLibrary& mixer;
    std::map<std::string, Sound> sounds;
    std::string loop;
};

} // namespace engine
