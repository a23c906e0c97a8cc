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
// A sprite's own texture not asked for in KeptFrames frames goes, when the sprite can give its picture again
// without painting it (its reader read it, or its pixels are in memory): a picture drawn only at other sizes (from
// the copies kept of it) or not drawn any more is not held at its own size too. It is made again when next needed.
class SpriteTextureCache {
public:
    explicit SpriteTextureCache(SDL_Renderer* renderer);
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;
    ~SpriteTextureCache();

    // The sprite's texture, blending by alpha; nullptr for an empty sprite.
    SDL_Texture* Get(const SpritePtr& sprite);
    // Whether the sprite has a picture to draw (false for an empty sprite), without asking for its own texture: a
    // sprite not seen before is uploaded, so that IsOpaque knows it, but one whose own texture was let go while it
    // was drawn from its scaled copies is not made again for this.
    bool Has(const SpritePtr& sprite);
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
    // call, the small ones not asked for that lie beyond KeptPixels, and the own textures of sprites not asked for
    // (nor stretched from) in KeptFrames calls that can give their picture again without painting it; call once a
    // frame, after drawing.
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
    // Frames a sprite's own texture is kept after it was last asked for or stretched from.
    static constexpr uint64_t KeptFrames = 30;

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
        // The version of the sprite's pixels the own texture was made from, whether they are all opaque and
        // whether they came straight from the sprite's reader; kept while the own texture is let go.
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        std::vector<Sized> sized;
        bool opaque = false;
        bool read = false;
        // The frame the own texture was last asked for or stretched from.
        uint64_t lastUse = 0;
    };

    static void Free(Entry& entry);
    // The sprite's entry with its own texture made and up to date; nullptr for an empty sprite or when the texture
    // cannot be made.
    Entry* Made(const SpritePtr& sprite);
    // The scaled copy of the sprite at width x height and tint kept up to date, nullptr for none.
    SDL_Texture* Kept(const SpritePtr& sprite, int width, int height, uint32_t tint);
    // Lets go the own textures not asked for in KeptFrames frames whose pictures can be had again without
    // painting them.
    void DropUnusedOwn();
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
