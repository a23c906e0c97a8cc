/*
 * Opens the SDL image library at the first call of Get and fills a table with its PNG functions.
 * The outcome is kept, so a failed load gives null to later callers too, without another try or
 * message.
 */
#include "engine/render/ImageLibrary.h"

#include <cstdio>

#include "engine/platform/desktop/LoadedLibrary.h"

namespace engine {

namespace {

constexpr const char* LibraryName = "libSDL2_image-2.0.so.0";

const ImageLibrary* Load()
{
    LoadedLibrary library(LibraryName);
    static ImageLibrary image;
    decltype(&IMG_Init) init = nullptr;
    if (!library.Find("IMG_LoadTyped_RW", image.LoadTyped_RW) || !library.Find("IMG_SavePNG_RW", image.SavePNG_RW) ||
        !library.Find("IMG_Init", init)) {
        std::fprintf(stderr, "no PNG files: %s\n", library.Error().c_str());
        return nullptr;
    }
    // IMG_Init answers with a mask of the formats that are ready, so the PNG bit is tested by
    // itself.
    if (!(init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
        std::fprintf(stderr, "no PNG files: %s\n", SDL_GetError());
        return nullptr;
    }
    library.Keep();
    return &image;
}

} // namespace

const ImageLibrary* ImageLibrary::Get()
{
    static const ImageLibrary* const loaded = Load();
    return loaded;
}

} // namespace engine
