#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace engine {

// The textures of the sprites being drawn: uploaded once, again when a sprite's pixels change (its version),
// freed once nothing holds the sprite any more. Once uploaded, a sprite that can make its pixels again lets them
// go, so that a picture is not held twice. On a software target (headless runs, a window without a GPU)
// scaling every copy is the slowest part of a frame, so there a sprite is also kept smoothly scaled to the
// few sizes it is drawn at in a frame, and drawing it is a plain copy. Small copies are kept a while after they
// were last drawn: an animation drawn again (a block squashing as it lands, sparks shrinking, each at its own
// size) finds the sizes it was drawn at before rather than scaling the picture again.
class SpriteTextureCache {
public:
    explicit SpriteTextureCache(SDL_Renderer* renderer);
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;
    ~SpriteTextureCache();

    // The sprite's texture, blending by alpha; nullptr for an empty sprite.
    SDL_Texture* Get(const SpritePtr& sprite);
    // A texture of the sprite for drawing at width x height target pixels: on a software target one scaled to
    // exactly that size, elsewhere the sprite's own texture. A tint other than white (0xRRGGBB) is multiplied
    // into the scaled pixels as the software target would do it while copying (which is many times slower
    // than a plain copy); it is meant for opaque sprites, whose pixels do not blend.
    SDL_Texture* GetSized(const SpritePtr& sprite, int width, int height, uint32_t tint = White);
    static constexpr uint32_t White = 0xFFFFFF;
    // Whether every pixel of the sprite is fully opaque (known once its texture has been made): such a sprite,
    // drawn untinted by alpha, looks the same copied as blended, and a copy is much cheaper on a software target.
    bool IsOpaque(const SpritePtr& sprite) const;
    // Whether sprites are kept scaled to their drawn sizes (a software target); such copies land on whole pixels.
    bool Prescales() const { return prescale; }
    // Frees the textures of sprites that no longer exist, the large scaled copies not asked for since the last
    // call, and the small ones not asked for that lie beyond KeptPixels; call once a frame, after drawing.
    void DropDead();
    // Forgets every texture, which the renderer has lost with its device: each is made again when next asked
    // for, from the sprite's pixels (made again by its source if they were let go).
    void ForgetTextures();

    // Large sizes a sprite is kept at, at most, besides its own; the least recently drawn goes first.
    static constexpr size_t MaxSizesPerSprite = 4;
    // A scaled copy of at most SmallPixels pixels is small: it does not count towards MaxSizesPerSprite, and once
    // it is not drawn any more it is kept as long as it is among the most recently drawn of those, KeptPixels in all.
    static constexpr int SmallPixels = 128 * 128;
    static constexpr long long KeptPixels = 64 * 1024;

private:
    struct Sized {
        int width = 0;
        int height = 0;
        uint32_t tint = White;
        uint64_t version = 0;
        uint64_t lastUse = 0;
        SDL_Texture* texture = nullptr;

        bool Small() const { return width * height <= SmallPixels; }
    };
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        std::vector<Sized> sized;
        bool opaque = false;
    };

    static void Free(Entry& entry);
    // Where a new size of sizes goes: a place of its own, or for a large size when MaxSizesPerSprite large ones
    // are kept, the place of the least recently drawn of those.
    static std::vector<Sized>::iterator PlaceFor(std::vector<Sized>& sizes, int width, int height);
    // Frees the small copies not drawn this frame that lie beyond KeptPixels, the least recently drawn first.
    void DropUnusedSmall();
    SDL_Texture* Scaled(SDL_Texture* own, int width, int height, uint32_t tint, SDL_Texture* reuse);

    SDL_Renderer* renderer;
    bool prescale = false;
    uint64_t frame = 0;
    std::map<const Sprite*, Entry> entries;
};

} // namespace engine
