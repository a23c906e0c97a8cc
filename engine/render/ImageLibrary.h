#pragma once

#include <SDL_image.h>

namespace engine {

// The SDL2_image calls the game makes. On the desktop the library is loaded only when a PNG is first written or
// read through it (a screenshot, a picture the game's own reader does not take), so that neither it nor the
// decoders it brings along (JPEG, TIFF, WebP and theirs) hold up the start; in a web page it is built in.
struct ImageLibrary {
    decltype(&IMG_LoadTyped_RW) LoadTyped_RW;
    decltype(&IMG_SavePNG_RW) SavePNG_RW;

    // The library with its PNG codec started, loaded on the first call, which may come from any thread (a
    // screenshot's encoder loads it off the frames); null when it cannot be loaded. The codec is started once,
    // here: started on first use instead, two threads could start it at once.
    static const ImageLibrary* Get();
};

} // namespace engine
