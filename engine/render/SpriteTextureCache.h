#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace engine {

// The textures of the sprites being drawn: uploaded once, again when a sprite's pixels change (its version),
// freed once nothing holds the sprite any more.
class SpriteTextureCache {
public:
    explicit SpriteTextureCache(SDL_Renderer* renderer);
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;
    ~SpriteTextureCache();

    // The sprite's texture, blending by alpha; nullptr for an empty sprite.
    SDL_Texture* Get(const SpritePtr& sprite);
    // Frees the textures of sprites that no longer exist.
    void DropDead();

private:
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };

    SDL_Renderer* renderer;
    std::map<const Sprite*, Entry> entries;
};

} // namespace engine
