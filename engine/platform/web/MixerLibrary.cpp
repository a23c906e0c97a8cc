/*
 * Hands out one constant table of SDL_mixer's own functions; each call returns the same pointer,
 * which is never null and is not the caller's to free.
 */
#include "engine/audio/MixerLibrary.h"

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

} // namespace engine
