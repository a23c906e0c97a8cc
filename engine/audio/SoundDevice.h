#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The sound device of the platform the game runs on: SDL2_mixer's (MixerAudio), or in a page whose browser has an
// AudioWorklet the page's own sound thread (WorkletAudio), which makes the music and mixes the effects off the
// page's main thread.
struct SoundDevice {
    // Whether a device may open now: in a page only once the player's first touch, click or key has made and
    // unlocked the page's sound (tools/web/audio-library.js); on the desktop always.
    static bool Allowed();
    // The device, opened on the driver SDL was told to use (MixerAudio::UseDriver); null when there is none.
    static std::unique_ptr<AudioBackend> Open();
    // Nothing is to be heard (sound and music both switched off): the page's sound rests once the fades have
    // played, and wakes when either is switched on again. The desktop's device plays on.
    static void Rest(bool rest);
};

} // namespace engine
