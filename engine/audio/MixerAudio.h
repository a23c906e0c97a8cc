#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sounds through SDL2_mixer: effects on the free channels, the loop on a channel of its own.
class MixerAudio : public AudioBackend {
public:
    // The open device, on DRIVER when given, or null when there is none (no driver, no sound card, a busy device).
    static std::unique_ptr<MixerAudio> Open(const std::string& driver);
    ~MixerAudio() override;

    void Play(const std::string& name, const Maker& make) override;
    void StartLoop(const std::string& name, const Maker& make) override;
    void StopLoop() override;
    void HoldLoop(bool hold) override;

private:
    MixerAudio() = default;
    // The clip NAME in the device's format, made and converted on first use; null when it cannot be.
    Mix_Chunk* Chunk(const std::string& name, const Maker& make);

    std::map<std::string, Mix_Chunk*> chunks;
    std::string loop;
};

} // namespace engine
