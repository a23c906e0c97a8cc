/*
 * Fills a table with the font library's functions, looked up by name in a library opened while the
 * game runs. LoadAhead may start that work on another thread; Get either finds it done, waits for
 * it or does it itself.
 */
#include "engine/render/TtfLibrary.h"

#include <cstdio>
#include <thread>

#include "engine/platform/desktop/LoadedLibrary.h"

namespace engine {

namespace {

constexpr const char* LibraryName = "libSDL2_ttf-2.0.so.0";

const TtfLibrary* Load()
{
    LoadedLibrary library(LibraryName);
    static TtfLibrary ttf;
    // One missing function rejects the whole library, so a table that is handed out has no null
    // entries.
    const bool found = library.Find("TTF_Init", ttf.Init) && library.Find("TTF_WasInit", ttf.WasInit) &&
                       library.Find("TTF_Quit", ttf.Quit) && library.Find("TTF_OpenFont", ttf.OpenFont) &&
                       library.Find("TTF_CloseFont", ttf.CloseFont) &&
                       library.Find("TTF_SetFontSize", ttf.SetFontSize) &&
                       library.Find("TTF_SetFontWrappedAlign", ttf.SetFontWrappedAlign) &&
                       library.Find("TTF_RenderUTF8_Blended_Wrapped", ttf.RenderUTF8_Blended_Wrapped) &&
                       library.Find("TTF_Linked_Version", ttf.LinkedVersion) &&
                       library.Find("TTF_GetFreeTypeVersion", ttf.FreeTypeVersion) &&
                       library.Find("TTF_GetHarfBuzzVersion", ttf.HarfBuzzVersion);
    if (!found) {
        std::fprintf(stderr, "no text: %s\n", library.Error().c_str());
        return nullptr;
    }
    library.Keep();
    return &ttf;
}

} // namespace

// Nobody joins the thread: its result stays in Get's static, where the next caller finds it.
void TtfLibrary::LoadAhead()
{
    std::thread([] { Get(); }).detach();
}

const TtfLibrary* TtfLibrary::Get()
{
    // The language runs this initialiser once even when two threads arrive together; the second
    // waits until Load has finished.
    static const TtfLibrary* const loaded = Load();
    return loaded;
}

} // namespace engine
