/*
 * Opens the SDL mixer library at the first call of Get and fills a table with the functions the
 * game plays sound through. One missing function fails the whole load, so a caller gets either a
 * complete table or null.
 */
#include "engine/audio/MixerLibrary.h"

#include <cstdio>

#include "engine/platform/desktop/LoadedLibrary.h"

namespace engine {

namespace {

constexpr const char* LibraryName = "libSDL2_mixer-2.0.so.0";

const MixerLibrary* Load()
{
    LoadedLibrary library(LibraryName);
    static MixerLibrary mixer;
    // The chain stops at the first function not found, so the message names that one; when the
    // library did not open at all, Error still holds the loader's reason.
    const bool found = library.Find("Mix_OpenAudio", mixer.OpenAudio) && library.Find("Mix_QuerySpec", mixer.QuerySpec) &&
                       library.Find("Mix_CloseAudio", mixer.CloseAudio) &&
                       library.Find("Mix_AllocateChannels", mixer.AllocateChannels) &&
                       library.Find("Mix_QuickLoad_RAW", mixer.QuickLoad_RAW) &&
                       library.Find("Mix_FreeChunk", mixer.FreeChunk) &&
                       library.Find("Mix_PlayChannel", mixer.PlayChannel) &&
                       library.Find("Mix_HaltChannel", mixer.HaltChannel) &&
                       library.Find("Mix_SetPostMix", mixer.SetPostMix);
    if (!found) {
        std::fprintf(stderr, "no sound: %s\n", library.Error().c_str());
        return nullptr;
    }
    // The library stays loaded to the end of the process: its sound thread may outlive any one device.
    library.Keep();
    return &mixer;
}

} // namespace

const MixerLibrary* MixerLibrary::Get()
{
    static const MixerLibrary* const loaded = Load();
    return loaded;
}

} // namespace engine
