/*
 * Resizes one sprite's picture into another's existing pixels by wrapping both arrays in SDL
 * surfaces for LinearStretch.
 */
#include "engine/render/SpriteScaler.h"

#include <SDL.h>

#include "engine/render/LinearStretch.h"

namespace engine {

bool SpriteScaler::Scale(const Sprite& source, Sprite& target)
{
    if (source.Width() <= 0 || source.Height() <= 0 || target.Width() <= 0 || target.Height() <= 0)
        return false;
    // Sprite pixels are ARGB8888 words as SDL reads them.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(source.Pixels().data()),
                                                           source.Width(), source.Height(), 32, source.Width() * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    // The surface borrows target's array, so scaling writes straight into the sprite, and freeing
    // the surface leaves those pixels in place.
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(target.Pixels().data(), target.Width(), target.Height(), 32,
                                                         target.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    const bool scaled = from && to && LinearStretch::Scale(from, to) == 0;
    if (from)
        SDL_FreeSurface(from);
    if (to)
        SDL_FreeSurface(to);
    // Raised only on success, as a new version makes the texture cache upload the picture again.
    if (scaled)
        ++target.version;
    return scaled;
}

} // namespace engine
