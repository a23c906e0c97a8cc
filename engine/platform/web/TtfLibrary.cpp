/*
 * Hands out the font functions linked into the page's program, so Get never returns null here.
 */
#include "engine/render/TtfLibrary.h"

namespace engine {

// Nothing needs loading ahead, as the functions are already part of the program.
void TtfLibrary::LoadAhead() {}

const TtfLibrary* TtfLibrary::Get()
{
    static const TtfLibrary ttf{
        .Init = TTF_Init,
        .WasInit = TTF_WasInit,
        .Quit = TTF_Quit,
        .OpenFont = TTF_OpenFont,
        .CloseFont = TTF_CloseFont,
        .SetFontSize = TTF_SetFontSize,
        .SetFontWrappedAlign = TTF_SetFontWrappedAlign,
        .RenderUTF8_Blended_Wrapped = TTF_RenderUTF8_Blended_Wrapped,
        .LinkedVersion = TTF_Linked_Version,
        .FreeTypeVersion = TTF_GetFreeTypeVersion,
        .HarfBuzzVersion = TTF_GetHarfBuzzVersion,
    };
    return &ttf;
}

} // namespace engine
