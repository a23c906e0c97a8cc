#include "engine/render/TextTextureCache.h"

#include "engine/core/Object.h"
#include "engine/render/TextureStamp.h"
#include "engine/render/TtfLibrary.h"

#include <SDL_ttf.h>

#include <iterator>
#include <utility>

namespace engine {

namespace {

int WrapAlignOf(TextTextureCache::Align align)
{
    switch (align) {
    case TextTextureCache::Align::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextTextureCache::Align::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextTextureCache::Align::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

TextTextureCache::TextTextureCache(SDL_Renderer* target, FontLibrary& library) : renderer(target), fonts(library)
{
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* TextTextureCache::TextureOf(SDL_Surface& surface) const
{
    if (!software || surface.format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer, &surface);
    // Streaming, so that a headless frame can blend it itself.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h);
    if (texture)
        SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.pitch);
    return texture;
}

TextTextureCache::~TextTextureCache()
{
    for (auto& [owner, entry] : entries)
        if (entry.texture.texture)
            SDL_DestroyTexture(entry.texture.texture);
}

const TextTextureCache::Texture* TextTextureCache::Get(const Object& owner, const Key& key)
{
    auto it = entries.find(&owner);
    // A dead owner's entry may still sit at this address when a new component took its place.
    if (it != entries.end() && (it->second.owner.lock() != owner.LifetimeToken() || !(it->second.key == key))) {
        if (it->second.texture.texture)
            SDL_DestroyTexture(it->second.texture.texture);
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end())
        it = entries.emplace(&owner, Entry{owner.LifetimeToken(), key, Make(key)}).first;
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

TextTextureCache::Texture TextTextureCache::Make(const Key& key)
{
    if (key.text.empty())
        return {};
    TTF_Font* font = fonts.Get(key.face, key.pixelSize);
    if (!font)
        return {};
    // A font open is a text library loaded.
    const TtfLibrary& ttf = *TtfLibrary::Get();
    ttf.SetFontWrappedAlign(font, WrapAlignOf(key.align));
    SDL_Surface* surface =
        ttf.RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(key.wrapWidth > 0 ? key.wrapWidth : 0));
    if (!surface)
        return {};
    Texture texture{TextureOf(*surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture.texture)
        return {};
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    StampNewPixels(texture.texture);
    ++made;
    return texture;
}

const TextTextureCache::Key* TextTextureCache::KeyOf(const Object& owner) const
{
    auto it = entries.find(&owner);
    if (it == entries.end() || it->second.owner.lock() != owner.LifetimeToken() || !it->second.texture.texture)
        return nullptr;
    return &it->second.key;
}

float TextTextureCache::SwapScale(const Object& owner, float scale)
{
    DrawnScale& drawn = scales[&owner];
    if (drawn.owner.lock() != owner.LifetimeToken())
        drawn = {owner.LifetimeToken(), -1};
    return std::exchange(drawn.scale, scale);
}

void TextTextureCache::DropDead()
{
    for (auto it = scales.begin(); it != scales.end();) {
        auto owner = it->second.owner.lock();
        it = owner && owner->alive ? std::next(it) : scales.erase(it);
    }
    for (auto it = entries.begin(); it != entries.end();) {
        auto owner = it->second.owner.lock();
        if (owner && owner->alive) {
            ++it;
            continue;
        }
        if (it->second.texture.texture)
            SDL_DestroyTexture(it->second.texture.texture);
        it = entries.erase(it);
    }
}

void TextTextureCache::ForgetTextures()
{
    for (auto& [owner, entry] : entries)
        if (entry.texture.texture)
            SDL_DestroyTexture(entry.texture.texture);
    entries.clear();
}

} // namespace engine
