#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// What a frame draws first and has drawn the same way for a while (the backdrop and the board's tiles, say),
// kept as one opaque picture of the whole target. Where a frame changes, the picture's pixels are copied back
// and only the calls after it are drawn again over them: the same pixels as drawing every call, without
// blending what lies behind everything again and again. The picture follows the calls it holds by drawing
// again only where they changed. On a target whose pixels are in memory the picture is kept in memory too,
// drawn on the target itself and copied from it, and a translucent fill right above it (a pulsing warning) is
// blended on the way back rather than over the copy. There it holds only the scenery (the world behind the
// interface) and covers only the band its pictures and translucent fills reach (the board): beyond it the held
// calls are plain opaque fills, filled again as cheaply as they would be copied.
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
    // calls it holds (0: none, the frame is drawn without it). Given the target's pixels in memory (target), it
    // holds no more than the scenery, frame's first calls, and is drawn on the target itself where it changes:
    // those rectangles are added to redrawn, as the frame must be drawn again within them.
    size_t Hold(const DrawList& frame, size_t scenery, const SDL_Rect& pixels, SDL_Surface* target,
                std::vector<SDL_Rect>& redrawn);
    // Copies the picture's pixels within clip (all of them for none) onto the renderer's target (target, when its
    // pixels are in memory), with frame's call numbered next blended in on the way when it is a translucent fill
    // the target in memory takes so. The number of the first call of frame still to be made.
    size_t CopyWithin(const SDL_Rect* clip, const DrawList& frame, size_t next, SDL_Surface* target);
    // Forgets the picture, whose pixels may have been lost.
    void Drop();
    // Forgets the picture itself, which the renderer has lost with its device; it is made again when next held.
    void ForgetTexture();

private:
    // The picture at the size of pixels, made again (empty) when that size changes; null when it cannot be made.
    SDL_Texture* PictureOf(const SDL_Rect& pixels);
    // The picture in memory over the band of the target, made again (empty) when the band changes; null when the
    // band is empty or the picture cannot be made.
    SDL_Surface* MemoryOver(const SDL_Rect& band);
    // Hold for a target whose pixels are in memory, whose first count calls are settled.
    size_t HoldInMemory(const DrawList& frame, size_t count, const SDL_Rect& pixels, SDL_Surface* target,
                        std::vector<SDL_Rect>& redrawn);
    // CopyWithin for the picture in memory.
    size_t CopyFromMemory(const SDL_Rect* clip, const DrawList& frame, size_t next, SDL_Surface* target);
    // The rectangles in which next's calls differ from those held: all of pixels when the picture holds none or
    // they cover more than half of it.
    std::vector<SDL_Rect> ChangedIn(const DrawList& next, const SDL_Rect& pixels) const;
    // Makes next's calls within a rectangle of pixels (all of them when it is the whole).
    void Draw(const DrawList& next, const SDL_Rect& within, const SDL_Rect& pixels);
    // Brings the picture from the calls it holds to those of next.
    void Update(const DrawList& next, const SDL_Rect& pixels);
    // The same for the picture in memory, drawn on target and copied from it; the rectangles drawn go to redrawn.
    void UpdateInMemory(const DrawList& next, const SDL_Rect& pixels, SDL_Surface* target,
                        std::vector<SDL_Rect>& redrawn);

    SDL_Renderer* renderer;
    SDL_Texture* picture = nullptr;
    SDL_Surface* memory = nullptr;
    // Where the picture in memory lies on the target.
    SDL_Rect band{};
    DrawList held;
};

} // namespace engine
