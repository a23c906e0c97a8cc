#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

namespace engine {

// Where sounds go: a sound device through SDL2_mixer, or nowhere. An effect's clip, or a loop's stream, is asked
// of its maker only when the backend first needs it, so a silent run never makes one.
class AudioBackend {
public:
    using Maker = std::function<AudioClip()>;
    using LoopMaker = std::function<std::unique_ptr<AudioStream>()>;

    virtual ~AudioBackend() = default;
    // Starts the effect NAME once.
    virtual void Play(const std::string& /*name*/, const Maker& /*make*/) {}
    // Makes the effect NAME ready to play, ahead of its first play.
    virtual void MakeAhead(const std::string& /*name*/, const Maker& /*make*/) {}
    // Starts the loop NAME from its top, in place of the one that plays.
    virtual void StartLoop(const std::string& /*name*/, const LoopMaker& /*make*/) {}
    // Stops the loop.
    virtual void StopLoop() {}
    // Holds the loop where it is, or lets it run on.
    virtual void HoldLoop(bool /*hold*/) {}
    // Sound was switched off: the effects that still play fade out.
    virtual void HushEffects() {}
};

} // namespace engine
