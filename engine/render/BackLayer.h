#pragma once

#include <SDL.h>

#include <cstddef>

#include "engine/render/DrawList.h"

namespace engine {

// What a frame draws first and has drawn the same way for a while (the backdrop and the board's tiles, say),
// kept as one opaque picture of the whole target. Where a frame changes, the picture's pixels are copied back
// and only the calls after it are drawn again over them: the same pixels as drawing every call, without
// blending what lies behind everything again and again. The picture follows the calls it holds by drawing
// again only where they changed.
class BackLayer {
public:
    // Frames a call must have been made the same way before it joins the picture.
    static constexpr int SettleFrames = 30;

    // Keeps its picture on renderer, which must outlive it.
    explicit BackLayer(SDL_Renderer* renderer) : renderer(renderer) {}
    BackLayer(const BackLayer&) = delete;
    BackLayer& operator=(const BackLayer&) = delete;
    ~BackLayer();

    // Makes the picture hold the settled calls that begin frame, on a target of the size of pixels; how many
    // calls it holds (0: none, the frame is drawn without it).
    size_t Hold(const DrawList& frame, const SDL_Rect& pixels);
    // Copies the picture's pixels within clip (all of them for none) onto the renderer's target.
    void CopyWithin(const SDL_Rect* clip);
    // Forgets the picture, whose pixels may have been lost.
    void Drop();
    // Forgets the picture itself, which the renderer has lost with its device; it is made again when next held.
    void ForgetTexture();

private:
    // The picture at the size of pixels, made again (empty) when that size changes; null when it cannot be made.
    SDL_Texture* PictureOf(const SDL_Rect& pixels);
    // Brings the picture from the calls it holds to those of next.
    void Update(const DrawList& next, const SDL_Rect& pixels);

    SDL_Renderer* renderer;
    SDL_Texture* picture = nullptr;
    DrawList held;
};

} // namespace engine
