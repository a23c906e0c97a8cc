/*
 * Hands out one shared table of SDL_image functions, filled on the first call, after IMG_Init for
 * PNG.
 */
#include "engine/render/ImageLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get()
{
    static const ImageLibrary image = [] {
        IMG_Init(IMG_INIT_PNG);
        return ImageLibrary{.LoadTyped_RW = IMG_LoadTyped_RW, .SavePNG_RW = IMG_SavePNG_RW};
    }();
    return &image;
}

} // namespace engine
