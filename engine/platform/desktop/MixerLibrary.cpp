#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace engine {

namespace {

constexpr const char* LibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const MixerLibrary* Load()
{
    void* library = ::dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "no sound: %s\n", ::dlerror());
        return nullptr;
    }
    static MixerLibrary mixer;
    const bool found = Find(library, "Mix_OpenAudio", mixer.OpenAudio) && Find(library, "Mix_QuerySpec", mixer.QuerySpec) &&
                       Find(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                       Find(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                       Find(library, "Mix_ReserveChannels", mixer.ReserveChannels) &&
                       Find(library, "Mix_QuickLoad_RAW", mixer.QuickLoad_RAW) &&
                       Find(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                       Find(library, "Mix_PlayChannel", mixer.PlayChannel) &&
                       Find(library, "Mix_HaltChannel", mixer.HaltChannel) && Find(library, "Mix_Playing", mixer.Playing) &&
                       Find(library, "Mix_Pause", mixer.Pause) && Find(library, "Mix_Resume", mixer.Resume);
    if (!found) {
        std::fprintf(stderr, "no sound: %s lacks %s\n", LibraryName, ::dlerror());
        ::dlclose(library);
        return nullptr;
    }
    return &mixer;
}

} // namespace

const MixerLibrary* MixerLibrary::Get()
{
    // The library stays loaded to the end of the process: its sound thread may outlive any one device.
    static const MixerLibrary* const loaded = Load();
    return loaded;
}

} // namespace engine
