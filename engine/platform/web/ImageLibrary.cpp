#include "engine/render/ImageLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get()
{
    static const ImageLibrary image{
        .LoadTyped_RW = IMG_LoadTyped_RW,
        .SavePNG_RW = IMG_SavePNG_RW,
        .Init = IMG_Init,
    };
    return &image;
}

} // namespace engine
