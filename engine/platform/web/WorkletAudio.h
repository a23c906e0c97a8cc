#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sounds through the page's own sound thread (tools/web/audio-library.js): an AudioWorklet runs a small
// WebAssembly program of the game's (app/sound-thread.cpp) that makes the effects and the music from the game's
// recipes and mixes them where they play (SoundMix). The page's main thread only says what to play, by name: the
// makers the game registered are that program's to use, not this backend's.
class WorkletAudio : public AudioBackend {
public:
    // Starts the page's sound thread.
    WorkletAudio();
    // Stops it.
    ~WorkletAudio() override;
    WorkletAudio(const WorkletAudio&) = delete;
    WorkletAudio& operator=(const WorkletAudio&) = delete;

    void Play(const std::string& name, const Maker& make) override;
    void StartLoop(const std::string& name, const LoopMaker& make) override;
    void StopLoop() override;
    void HoldLoop(bool hold) override;
    void HushEffects() override;

private:
    std::string loop;
};

} // namespace engine
