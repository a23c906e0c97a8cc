#pragma once

#include <SDL.h>

namespace engine {

// Blending straight into a picture in memory (the headless target), pixel for pixel as the software renderer
// blends, only several times faster: a large translucent rectangle (a dimmed screen, a pulsing band) costs
// about what a copy of its pixels costs.
class SurfaceBlend {
public:
    // Whether the picture's pixels are of the kind blended here (32-bit ARGB).
    static bool Handles(const SDL_Surface* surface);
    // Blends colour (by its alpha) over the picture within rect, cut to clip (the whole picture for none) and
    // to the picture, as SDL_RenderFillRectF with SDL_BLENDMODE_BLEND on a software renderer of the picture.
    static void FillRect(SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect* clip, SDL_Color colour);
};

} // namespace engine
