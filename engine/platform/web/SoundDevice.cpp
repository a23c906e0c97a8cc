#include "engine/audio/SoundDevice.h"

#include <emscripten.h>

#include "engine/audio/MixerAudio.h"
#include "engine/platform/web/WorkletAudio.h"

// Module['mergefallSound'] is the page's sound (tools/web/audio-library.js); a page's headless run and the unit
// tests under node have none.
namespace engine {

bool SoundDevice::Allowed()
{
    return EM_ASM_INT({
        var sound = Module['mergefallSound'];
        return sound && sound.allowed() ? 1 : 0;
    }) != 0;
}

std::unique_ptr<AudioBackend> SoundDevice::Open()
{
    const bool worklet = EM_ASM_INT({
        var sound = Module['mergefallSound'];
        return sound && sound.hasWorklet() ? 1 : 0;
    }) != 0;
    if (worklet)
        return std::make_unique<WorkletAudio>();
    return MixerAudio::Open();
}

void SoundDevice::Rest(bool rest)
{
    EM_ASM({
        if (Module['mergefallSound'])
            Module['mergefallSound'].want(!$0);
    }, rest);
}

} // namespace engine
