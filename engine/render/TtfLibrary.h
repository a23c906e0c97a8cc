#pragma once

#include <SDL_ttf.h>

namespace engine {

// The SDL2_ttf calls the game makes. On the desktop the library is loaded by the game itself, on a thread of its
// own from the start of the run (LoadAhead), so that it and the libraries it brings along (FreeType, HarfBuzz
// and theirs) load while the game sets up its window and first scene, not before; in a web page it is built in.
struct TtfLibrary {
    decltype(&TTF_Init) Init;
    decltype(&TTF_WasInit) WasInit;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontSize) SetFontSize;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
    // The versions of the library and of the two it draws with, which decide a text's pixels too.
    decltype(&TTF_Linked_Version) LinkedVersion;
    decltype(&TTF_GetFreeTypeVersion) FreeTypeVersion;
    decltype(&TTF_GetHarfBuzzVersion) HarfBuzzVersion;

    // Starts loading the library on a thread of its own, for a Get to come.
    static void LoadAhead();
    // The library, loaded on the first call (from any thread; a call made while LoadAhead's thread loads it waits
    // for that load); null when it cannot be loaded.
    static const TtfLibrary* Get();
};

} // namespace engine
