#pragma once

#include <SDL.h>

namespace engine {

// Smooth (bilinear) scaling of a whole picture to the whole of another, byte for byte as SDL_SoftStretchLinear
// scales it, only faster: each source row pair is mixed once per drawn row, and each drawn column's weights
// are worked out once per picture. Where SDL's own stretch was found to scale otherwise (it is compared once a
// run), and for pictures it would not take here, SDL's stretch does the work.
class LinearStretch {
public:
    // Scales from's pixels into all of to's, as SDL_SoftStretchLinear(from, nullptr, to, nullptr) would; 0 on
    // success, as SDL's stretch returns.
    static int Scale(SDL_Surface* from, SDL_Surface* to);
    // Whether the game's own stretch does the work on this machine: it was found to scale as SDL's does.
    static bool ScalesItself();
};

} // namespace engine
