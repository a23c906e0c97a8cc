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
    // Empties the list for a new frame.
    void Reset() { commands.clear(); }
    // Adds a call made with the renderer's current draw colour and blend mode and, for a texture, its current
    // modulation and blend mode. On a software target a scaled, mirrored or triangle call clips inexactly.
    void Add(DrawCommand command, SDL_Renderer* renderer, bool softwareTarget);

    const std::vector<DrawCommand>& Commands() const { return commands; }
    // A digest of every call: equal digests mean the frames look the same.
    uint64_t Signature() const;

    // The rectangles of whole (the target) whose pixels this frame's calls give differently from those of
    // before: none when nothing changed, whole itself when the order of what stayed changed. Every call clipping
    // inexactly that reaches into a rectangle lies wholly inside it.
    std::vector<SDL_Rect> ChangedSince(const DrawList& before, const SDL_Rect& whole) const;

    // Makes every call on the renderer.
    void Replay(SDL_Renderer* renderer) const;
    // Makes the calls that reach into clip, clipped to it, the frame's clear filling just the clip.
    void ReplayWithin(SDL_Renderer* renderer, const SDL_Rect& clip) const;

private:
    static void Run(SDL_Renderer* renderer, const DrawCommand& command, const SDL_Rect* clip);
    // Grows the rectangles over every inexact call they reach into and merges those that overlap much.
    void Settle(std::vector<SDL_Rect>& rects) const;

    std::vector<DrawCommand> commands;
};

} // namespace engine
