#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace engine {

// Every texture the scene draws carries a stamp that changes whenever its pixels do, so that a draw list can
// tell a picture it drew before from a new one, even one that took a freed texture's address.
inline void StampNewPixels(SDL_Texture* texture)
{
    static std::atomic<uintptr_t> next{1};
    if (texture)
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(next.fetch_add(1)));
}

// The stamp of the texture's pixels, 0 for none.
inline uintptr_t PixelStamp(SDL_Texture* texture)
{
    return texture ? reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
}

} // namespace engine
