#pragma once

#include <SDL_mixer.h>

namespace engine {

// The SDL2_mixer calls the game makes. On the desktop the library is loaded only when sound is first wanted, so
// that neither it nor the decoders it brings along (a dozen libraries the game never uses) hold up the start; in
// a web page it is built in.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_SetPostMix) SetPostMix;

    // The library, loaded on the first call (which may come from any thread); null when it cannot be loaded.
    static const MixerLibrary* Get();
};

} // namespace engine
