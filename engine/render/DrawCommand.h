#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

// One drawing call of a frame, with the renderer and texture state it was made in, so that it can be made
// again later, whole or within a clip. Plain data, cheap to copy: the points of triangles are kept by the list.
struct DrawCommand {
    enum class Kind { Clear, Copy, CopyEx, Fill, Geometry };

    Kind kind = Kind::Copy;
    // Who drew it (a component; null for the frame's clear) and which of that owner's calls it was.
    const void* owner = nullptr;
    int part = 0;

    SDL_Texture* texture = nullptr;
    bool hasSource = false;
    SDL_Rect source{};
    SDL_FRect target{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // Triangles: their number among the shapes of the list holding the call, from 1 (0: none).
    uint32_t shape = 0;

    // The texture's colour and alpha modulation and blend mode, then the renderer's draw colour and blend mode.
    SDL_Color textureMod{255, 255, 255, 255};
    SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND;
    SDL_Color drawColor{0, 0, 0, 255};
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;

    // The target pixels it may touch, and a digest of everything that decides them.
    SDL_Rect bounds{};
    uint64_t key = 0;
    // Whether drawing it within a clip gives, inside the clip, exactly the pixels of drawing it whole.
    bool clipsExactly = true;
    // Frames in a row before this one in which its owner made this same call.
    int age = 0;
};

} // namespace engine
