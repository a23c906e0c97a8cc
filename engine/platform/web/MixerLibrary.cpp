/*
 * Hands out the mixer functions linked into the page's program. Nothing is opened or looked up by
 * name, so there is no failure to report and Get never returns null here.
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
        .ReserveChannels = Mix_ReserveChannels,
        .QuickLoad_RAW = Mix_QuickLoad_RAW,
        .FreeChunk = Mix_FreeChunk,
        .PlayChannel = Mix_PlayChannel,
        .HaltChannel = Mix_HaltChannel,
        .Playing = Mix_Playing,
        .Pause = Mix_Pause,
        .Resume = Mix_Resume,
        .HookMusic = Mix_HookMusic,
    };
    return &mixer;
}

} // namespace engine
