#include "engine/render/SpriteTextureCache.h"

namespace engine {

namespace {

// Sprite pixels are 0xAARRGGBB words with straight alpha, which is ARGB8888 as SDL reads it.
SDL_Texture* Upload(SDL_Renderer* renderer, const Sprite& sprite, SDL_Texture* texture)
{
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sprite.Width(),
                                    sprite.Height());
        if (!texture)
            return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(texture, nullptr, sprite.Pixels().data(), sprite.Width() * 4);
    return texture;
}

} // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* target) : renderer(target) {}

SpriteTextureCache::~SpriteTextureCache()
{
    for (auto& [sprite, entry] : entries)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteTextureCache::Get(const SpritePtr& sprite)
{
    if (!sprite || sprite->Width() <= 0 || sprite->Height() <= 0 ||
        sprite->Pixels().size() < static_cast<size_t>(sprite->Width()) * static_cast<size_t>(sprite->Height()))
        return nullptr;
    auto it = entries.find(sprite.get());
    // A sprite that died may have left its entry at the address a new sprite now has.
    if (it != entries.end() && it->second.sprite.lock() != sprite) {
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end()) {
        SDL_Texture* texture = Upload(renderer, *sprite, nullptr);
        if (!texture)
            return nullptr;
        entries.emplace(sprite.get(), Entry{sprite, sprite->version, texture});
        return texture;
    }
    if (it->second.version != sprite->version) {
        Upload(renderer, *sprite, it->second.texture);
        it->second.version = sprite->version;
    }
    return it->second.texture;
}

void SpriteTextureCache::DropDead()
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.sprite.expired()) {
            ++it;
            continue;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        it = entries.erase(it);
    }
}

} // namespace engine
