#pragma once

#include <SDL.h>

namespace engine {

// Blending straight into a picture in memory (the headless target), pixel for pixel as the software renderer
// blends, only several times faster: a large translucent rectangle (a dimmed screen, a pulsing band) costs
// about what a copy of its pixels costs, and a translucent picture several times less than the renderer's copy.
class SurfaceBlend {
public:
    // Whether the picture's pixels are of the kind blended here (32-bit ARGB).
    static bool Handles(const SDL_Surface* surface);
    // Copies from's pixels (a picture of the same kind, whose corner lies at origin on this one) onto the picture
    // within clip (all of them for none) and within from.
    static void Copy(SDL_Surface* surface, const SDL_Surface* from, const SDL_Rect* clip, SDL_Point origin = {0, 0});
    // The same with colour blended over the copied pixels within rect on the way: the pixels of Copy, then
    // FillRect with the same clip cut to from, in one pass.
    static void CopyAndFill(SDL_Surface* surface, const SDL_Surface* from, const SDL_Rect* clip, const SDL_FRect& rect,
                            SDL_Color colour, SDL_Point origin = {0, 0});
    // Blends colour (by its alpha) over the picture within rect, cut to clip (the whole picture for none) and
    // to the picture, as SDL_RenderFillRectF with SDL_BLENDMODE_BLEND on a software renderer of the picture.
    static void FillRect(SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect* clip, SDL_Color colour);
    // Blends the source part (all of it for none) of a texture over the picture at target, unscaled, cut to clip
    // and to the picture, as SDL_RenderCopyF with the texture's SDL_BLENDMODE_BLEND and its colour and alpha
    // modulation (mod) would on a software renderer of the picture. False, having drawn nothing, where that
    // cannot be done here: a texture that cannot be read (only streaming ARGB textures can), a part reaching
    // past the texture, a scaled copy, or a renderer whose own blending was found to differ.
    static bool CopyTexture(SDL_Surface* surface, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                            const SDL_Rect* clip, SDL_Color mod);
    // The same for a copy scaled to target, with the texture's nearest scaling (a text stretched while its block
    // pops), as SDL_RenderCopyF would make it. False, having drawn nothing, also for a copy that is not scaled,
    // one the renderer would cut (reaching past clip or the picture), a texture scaled smoothly, and, if checked,
    // a renderer whose own scaled copies were found to differ.
    static bool CopyScaled(SDL_Surface* surface, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                           const SDL_Rect* clip, SDL_Color mod, bool checked = true);
};

} // namespace engine
