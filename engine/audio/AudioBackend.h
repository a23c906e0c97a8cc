#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where sounds go: a sound device through SDL2_mixer, or nowhere. A clip is asked of MAKE only when the
// backend first needs it, so a silent run never makes one.
class AudioBackend {
public:
    using Maker = std::function<AudioClip()>;

    virtual ~AudioBackend() = default;
    // Starts the effect NAME once.
    virtual void Play(const std::string& /*name*/, const Maker& /*make*/) {}
    // Starts the loop NAME, replacing the one that plays.
    virtual void StartLoop(const std::string& /*name*/, const Maker& /*make*/) {}
    // Stops the loop.
    virtual void StopLoop() {}
    // Holds the loop where it is, or lets it run on.
    virtual void HoldLoop(bool /*hold*/) {}
};

} // namespace engine
