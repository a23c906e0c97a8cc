#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {

// The drawing calls of one frame in order. Kept from one frame to the next, it tells which parts of a target
// that still holds the last frame must be drawn again, and draws only those.
class DrawList {
public:
    // The points of a call's triangles, and the order they are joined in (none: as they come).
    struct Shape {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // Empties the list for a new frame.
    void Reset()
    {
        commands.clear();
        shapes.clear();
    }
    // Adds a call, with the draw colour, blend modes and modulation it is made in, and the triangles of a Geometry
    // call. On a software target a scaled or mirrored call clips inexactly, and so do triangles where the renderer
    // was found to draw them otherwise within a clip.
    void Add(DrawCommand command, bool softwareTarget, Shape shape = {});
    // Adds a call of from as it was made there, its bounds and digest already worked out (a call of the last frame).
    void AddAsMade(const DrawList& from, const DrawCommand& command);

    const std::vector<DrawCommand>& Commands() const { return commands; }
    // A digest of every call: equal digests mean the frames look the same.
    uint64_t Signature() const;

    // The rectangles of whole (the target) whose pixels this frame's calls give differently from those of
    // before, and those of also: none when nothing changed, whole itself when the order of what stayed changed.
    // Every call clipping inexactly that reaches into a rectangle lies wholly inside it.
    std::vector<SDL_Rect> ChangedSince(const DrawList& before, const SDL_Rect& whole,
                                       const std::vector<SDL_Rect>& also = {}) const;

    // Counts, for every call, the frames in a row before this one in which the same call was made (before
    // holds the last frame's).
    void AgeFrom(const DrawList& before);
    // How many calls from the first on have each been made the same way for at least frames frames.
    size_t SettledCalls(int frames) const;
    // Whether the first count calls of this list are those of other, made by the same owners the same way.
    bool StartsLike(const DrawList& other, size_t count) const;
    // Empties the list and copies into it the first count calls of from.
    void CopyFirst(const DrawList& from, size_t count);

    // Makes every call on the renderer, from the call numbered first on. Pixels, when given, are those of the
    // renderer's target, in memory: translucent rectangles and pictures are blended there directly.
    void Replay(SDL_Renderer* renderer, size_t first = 0, SDL_Surface* pixels = nullptr) const;
    // Makes the calls that reach into clip, clipped to it, the frame's clear filling just the clip; from the
    // call numbered first on.
    void ReplayWithin(SDL_Renderer* renderer, const SDL_Rect& clip, size_t first = 0,
                      SDL_Surface* pixels = nullptr) const;

private:
    void Run(SDL_Renderer* renderer, const DrawCommand& command, const SDL_Rect* clip, SDL_Surface* pixels) const;
    const Shape* ShapeOf(const DrawCommand& command) const
    {
        return command.shape == 0 ? nullptr : &shapes[command.shape - 1];
    }
    // Grows the rectangles over every inexact call they reach into and merges those that overlap much.
    void Settle(std::vector<SDL_Rect>& rects) const;

    std::vector<DrawCommand> commands;
    std::vector<Shape> shapes;
};

} // namespace engine
