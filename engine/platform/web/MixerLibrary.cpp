#include "engine/audio/MixerLibrary.h"

#include <emscripten.h>

namespace engine {

const MixerLibrary* MixerLibrary::Get()
{
    static const MixerLibrary mixer{
        .OpenAudio = Mix_OpenAudio,
        .QuerySpec = Mix_QuerySpec,
        .CloseAudio = Mix_CloseAudio,
        .AllocateChannels = Mix_AllocateChannels,
        .QuickLoad_RAW = Mix_QuickLoad_RAW,
        .FreeChunk = Mix_FreeChunk,
        .PlayChannel = Mix_PlayChannel,
        .HaltChannel = Mix_HaltChannel,
        .SetPostMix = Mix_SetPostMix,
    };
    return &mixer;
}

bool MixerLibrary::SoundAllowed()
{
    return EM_ASM_INT({ return Module['SDL2'] && Module['SDL2'].audioContext ? 1 : 0; }) != 0;
}

} // namespace engine
