#include "engine/platform/desktop/LoadedLibrary.h"

#include <dlfcn.h>

namespace engine {

LoadedLibrary::LoadedLibrary(const char* name) : name(name)
{
    // Its own symbols stay its own: none can stand in for one of the game's or of another library's.
    handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        error = ::dlerror();
}

LoadedLibrary::~LoadedLibrary()
{
    if (handle && !kept)
        ::dlclose(handle);
}

void* LoadedLibrary::Symbol(const char* symbolName)
{
    if (!handle)
        return nullptr;
    void* symbol = ::dlsym(handle, symbolName);
    if (!symbol)
        error = name + " lacks " + symbolName;
    return symbol;
}

} // namespace engine
