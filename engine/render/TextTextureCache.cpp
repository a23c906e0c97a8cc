/*
 * Turns texts into white textures, one for each owner object, and makes an owner's texture again
 * when its key changes or its address has passed to another object. Get is the way in: on a miss
 * Make first looks for pixels kept on disk, and otherwise renders the text with SDL_ttf and, while
 * keeping is on, stores the result for a later run. The entries map owns the textures, so whatever
 * removes an entry destroys its texture first.
 */
#include "engine/render/TextTextureCache.h"

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureStamp.h"
#include "engine/render/TtfLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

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

// The version of the texts kept in the cache folder: one more whenever our own code draws them differently (the
// font files and the libraries that draw them are part of each text's name).
constexpr int KeptVersion = 1;

// An empty cache folder stays empty instead of turning into the relative path "text"; Make takes
// an empty folder to mean that nothing is kept.
std::filesystem::path KeptFolder()
{
    const std::filesystem::path cache = ArtCache::DefaultFolder();
    return cache.empty() ? cache : cache / "text";
}

// FNV-1a, 64 bits.
class Digest {
public:
    void Add(std::string_view bytes)
    {
        for (char c : bytes) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 1099511628211ull;
        }
        // A separator, so that "ab" + "c" and "a" + "bc" differ.
        hash ^= 0xFF;
        hash *= 1099511628211ull;
    }
    // Hashed as decimal digits, so the result doesn't depend on the machine's byte order: 12 then
    // 3 feeds "12", the separator, "3", the separator, and so differs from 1 then 23.
    void Add(int value) { Add(std::to_string(value)); }
    std::string Hex() const
    {
        // Sixteen zero-padded hex digits and the terminating null.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return text;
    }

private:
    uint64_t hash = 14695981039346656037ull;
};

} // namespace

TextTextureCache::TextTextureCache(SDL_Renderer* target, FontLibrary& library)
    : renderer(target), fonts(library), kept(KeptFolder(), KeptVersion)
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

// The renderer must still exist here, as SDL destroys a renderer's textures along with it.
TextTextureCache::~TextTextureCache()
{
    for (auto& [owner, entry] : entries)
        if (entry.texture.texture)
            SDL_DestroyTexture(entry.texture.texture);
}

// The pointer returned leads into the map's entry. Calls for other owners leave it valid, but a
// new key for this owner, DropDead or ForgetTextures ends it.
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
    // A failed Make is stored too, with a null texture, so an empty text or a missing font isn't
    // tried again on every call, only after the key changes or the entry goes.
    if (it == entries.end())
        it = entries.emplace(&owner, Entry{owner.LifetimeToken(), key, Make(key)}).first;
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

std::string TextTextureCache::KeptName(const Key& key)
{
    const std::string& font = fonts.Identity(key.face);
    if (font.empty())
        return {};
    // The order and form of these values are part of the name: changing them, or the numbering of
    // Align, leaves earlier kept texts unfound.
    Digest digest;
    digest.Add(font);
    digest.Add(key.text);
    digest.Add(key.pixelSize);
    digest.Add(key.wrapWidth);
    digest.Add(static_cast<int>(key.align));
    return "text-" + digest.Hex();
}

std::optional<TextTextureCache::Texture> TextTextureCache::Kept(const std::string& name) const
{
    Texture made;
    bool locked = false;
    std::vector<uint32_t> buffer;
    // The lambda receives the picture's size and answers with the memory to fill and its bytes per
    // row. For a software renderer that is the locked texture itself; otherwise it is a buffer,
    // uploaded afterwards.
    bool read = kept.LoadInto(name, [&](int width, int height, size_t& pitch) -> uint32_t* {
        // As a rendered text's: readable on a software target, for a headless frame to blend it itself.
        made = {SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                  software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height),
                width, height};
        void* pixels = nullptr;
        int rowBytes = 0;
        if (!made.texture)
            return nullptr;
        if (software) {
            locked = SDL_LockTexture(made.texture, nullptr, &pixels, &rowBytes) == 0;
            pitch = static_cast<size_t>(rowBytes);
            return locked ? static_cast<uint32_t*>(pixels) : nullptr;
        }
        buffer.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        pitch = static_cast<size_t>(width) * 4;
        return buffer.data();
    });
    // Unlocked even when the read failed, since the texture is either used or destroyed next.
    if (locked)
        SDL_UnlockTexture(made.texture);
    if (read && !software)
        read = SDL_UpdateTexture(made.texture, nullptr, buffer.data(), made.width * 4) == 0;
    if (!read) {
        if (made.texture)
            SDL_DestroyTexture(made.texture);
        return std::nullopt;
    }
    return made;
}

void TextTextureCache::Keep(const std::string& name, const SDL_Surface& surface)
{
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    Sprite pixels(name, surface.w, surface.h);
    for (int y = 0; y < surface.h; ++y) {
        // A surface's rows may be padded, the sprite's are not. With width 5 and pitch 32, row 2
        // starts at byte 64 of the surface but at pixel 10 of the sprite.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface.pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface.pitch);
        std::copy(row, row + surface.w, pixels.Pixels().begin() + static_cast<ptrdiff_t>(y) * surface.w);
    }
    kept.Store(name, pixels);
}

TextTextureCache::Texture TextTextureCache::Make(const Key& key)
{
    if (key.text.empty())
        return {};
    const std::string name = keeping && !kept.Folder().empty() ? KeptName(key) : std::string();
    // A kept text returns before the font is opened or anything is rendered.
    if (!name.empty())
        if (std::optional<Texture> texture = Kept(name)) {
            SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
            StampNewPixels(texture->texture);
            ++made;
            return *texture;
        }
    TTF_Font* font = fonts.Get(key.face, key.pixelSize);
    if (!font)
        return {};
    // A font open is a text library loaded.
    const TtfLibrary& ttf = *TtfLibrary::Get();
    // Alignment is a state of the font, not an argument of the render call, so it is set before
    // each render.
    ttf.SetFontWrappedAlign(font, WrapAlignOf(key.align));
    SDL_Surface* surface =
        ttf.RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(key.wrapWidth > 0 ? key.wrapWidth : 0));
    if (!surface)
        return {};
    if (!name.empty())
        Keep(name, *surface);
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
    // An entry whose Make failed counts as no texture, as in Get.
    if (it == entries.end() || it->second.owner.lock() != owner.LifetimeToken() || !it->second.texture.texture)
        return nullptr;
    return &it->second.key;
}

// Meant for one call per owner and frame: calls with 2 and then 3 return -1 and then 2. A second
// call in the same frame would return that frame's own scale.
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
        // The alive check also drops an owner marked as destroyed whose token something still
        // holds.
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
    // The scales stay, as they don't depend on the device.
    entries.clear();
}

} // namespace engine
