#include "engine/render/SpriteTextureCache.h"

#include <algorithm>

#include "engine/render/LinearStretch.h"
#include "engine/render/TextureStamp.h"

namespace engine {

namespace {

bool AllOpaque(const uint32_t* pixels, size_t count)
{
    return std::all_of(pixels, pixels + count, [](uint32_t p) { return p >> 24 == 0xFF; });
}

bool AllOpaque(const Sprite& sprite) { return AllOpaque(sprite.Pixels().data(), sprite.Pixels().size()); }

bool AllOpaque(const void* pixels, int width, int height, int pitch)
{
    for (int y = 0; y < height; ++y)
        if (!AllOpaque(reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(pixels) + y * pitch),
                       static_cast<size_t>(width)))
            return false;
    return true;
}

// Writes the picture of a sprite whose pixels are not in memory straight into the texture from where its reader
// keeps it (a file): into a streaming texture's own memory, else through one buffer of the picture's size. False,
// having made nothing of the texture's pixels, when the sprite cannot be read that way.
bool ReadStraight(SDL_Texture* texture, const Sprite& sprite, bool& opaque)
{
    if (sprite.HasPixels() || !sprite.CanRemake())
        return false;
    int access = 0;
    if (SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (access == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        const bool read = sprite.ReadInto(static_cast<uint32_t*>(pixels), static_cast<size_t>(pitch));
        opaque = read && AllOpaque(pixels, sprite.Width(), sprite.Height(), pitch);
        SDL_UnlockTexture(texture);
        return read;
    }
    const size_t count = static_cast<size_t>(sprite.Width()) * static_cast<size_t>(sprite.Height());
    const std::unique_ptr<uint32_t[]> buffer(new uint32_t[count]);
    if (!sprite.ReadInto(buffer.get(), static_cast<size_t>(sprite.Width()) * 4))
        return false;
    opaque = AllOpaque(buffer.get(), count);
    return SDL_UpdateTexture(texture, nullptr, buffer.get(), sprite.Width() * 4) == 0;
}

// Sprite pixels are 0xAARRGGBB words with straight alpha, which is ARGB8888 as SDL reads it. A texture that is
// read back (to scale it) is made for streaming, as only such a texture can be locked. Whether every pixel is
// opaque comes back in opaque, and in read whether the picture came straight from the sprite's reader.
SDL_Texture* Upload(SDL_Renderer* renderer, const Sprite& sprite, SDL_Texture* texture, bool readable, bool& opaque,
                    bool& read)
{
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                    sprite.Width(), sprite.Height());
        if (!texture)
            return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    read = ReadStraight(texture, sprite, opaque);
    if (!read) {
        SDL_UpdateTexture(texture, nullptr, sprite.Pixels().data(), sprite.Width() * 4);
        opaque = AllOpaque(sprite);
    }
    StampNewPixels(texture);
    return texture;
}

// Whether the sprite has a picture to draw: pixels let go are made whole again when needed; those in memory may
// have been cut short.
bool Drawable(const SpritePtr& sprite)
{
    return sprite && sprite->Width() > 0 && sprite->Height() > 0 &&
           (!sprite->HasPixels() ||
            sprite->Pixels().size() >= static_cast<size_t>(sprite->Width()) * static_cast<size_t>(sprite->Height()));
}

// Whether held names the sprite itself rather than one that died and left its address to it (another owner).
bool SameOwner(const std::weak_ptr<Sprite>& held, const SpritePtr& sprite)
{
    return !held.owner_before(sprite) && !sprite.owner_before(held);
}

// Multiplies each pixel's colour by tint (0xRRGGBB), channel by channel, rounding down as SDL's copy does.
void Multiply(SDL_Surface& surface, uint32_t tint)
{
    const uint32_t mod[3] = {tint >> 16 & 0xFF, tint >> 8 & 0xFF, tint & 0xFF};
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const uint32_t p = row[x];
            const uint32_t r = (p >> 16 & 0xFF) * mod[0] / 255;
            const uint32_t g = (p >> 8 & 0xFF) * mod[1] / 255;
            const uint32_t b = (p & 0xFF) * mod[2] / 255;
            row[x] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
        }
    }
}

} // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* target) : renderer(target)
{
    SDL_RendererInfo info;
    prescale = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SpriteTextureCache::~SpriteTextureCache()
{
    for (auto& [sprite, entry] : entries)
        Free(entry);
}

void SpriteTextureCache::Free(Entry& entry)
{
    if (entry.texture)
        SDL_DestroyTexture(entry.texture);
    for (Sized& sized : entry.sized)
        if (sized.texture)
            SDL_DestroyTexture(sized.texture);
    entry.texture = nullptr;
    entry.sized.clear();
}

SDL_Texture* SpriteTextureCache::Get(const SpritePtr& sprite)
{
    Entry* entry = Made(sprite);
    if (!entry)
        return nullptr;
    entry->lastUse = frame;
    return entry->texture;
}

bool SpriteTextureCache::Has(const SpritePtr& sprite)
{
    auto it = sprite ? entries.find(sprite.get()) : entries.end();
    if (it != entries.end() && SameOwner(it->second.sprite, sprite) && it->second.version == sprite->version)
        return Drawable(sprite);
    return Made(sprite) != nullptr;
}

SpriteTextureCache::Entry* SpriteTextureCache::Made(const SpritePtr& sprite)
{
    if (!Drawable(sprite))
        return nullptr;
    auto it = entries.find(sprite.get());
    if (it != entries.end() && !SameOwner(it->second.sprite, sprite)) {
        Free(it->second);
        entries.erase(it);
        it = entries.end();
    }
    const bool seen = it != entries.end();
    if (!seen)
        it = entries.emplace(sprite.get(), Entry{sprite, sprite->version, nullptr, {}, false, false, frame}).first;
    Entry& entry = it->second;
    if (!entry.texture || entry.version != sprite->version) {
        entry.texture = Upload(renderer, *sprite, entry.texture, prescale, entry.opaque, entry.read);
        if (!entry.texture) {
            // A sprite whose picture was never made is not known.
            if (!seen)
                entries.erase(it);
            return nullptr;
        }
        entry.version = sprite->version;
        entry.lastUse = frame;
        sprite->ReleasePixels();
    }
    return &entry;
}

bool SpriteTextureCache::IsOpaque(const SpritePtr& sprite) const
{
    auto it = sprite ? entries.find(sprite.get()) : entries.end();
    return it != entries.end() && it->second.opaque && it->second.version == sprite->version;
}

SDL_Texture* SpriteTextureCache::GetSized(const SpritePtr& sprite, int width, int height, uint32_t tint)
{
    constexpr int Largest = 4096;
    if (!prescale || !sprite || width <= 0 || height <= 0 || width > Largest || height > Largest ||
        (width == sprite->Width() && height == sprite->Height() && tint == White))
        return Get(sprite);
    if (SDL_Texture* kept = Kept(sprite, width, height, tint))
        return kept;
    Entry* entry = Made(sprite);
    if (!entry)
        return nullptr;
    std::vector<Sized>& sizes = entry->sized;
    auto found = std::find_if(sizes.begin(), sizes.end(), [&](const Sized& s) {
        return s.width == width && s.height == height && s.tint == tint;
    });
    if (found == sizes.end()) {
        found = PlaceFor(sizes, width, height);
        if (found->texture && (found->width != width || found->height != height)) {
            SDL_DestroyTexture(found->texture);
            found->texture = nullptr;
        }
        found->width = width;
        found->height = height;
        found->tint = tint;
        found->version = sprite->version + 1;  // made below
    }
    if (found->version != sprite->version || !found->texture) {
        found->texture = Scaled(entry->texture, width, height, tint, found->texture);
        found->version = sprite->version;
    }
    entry->lastUse = frame;
    found->lastUse = frame;
    return found->texture ? found->texture : entry->texture;
}

SDL_Texture* SpriteTextureCache::Kept(const SpritePtr& sprite, int width, int height, uint32_t tint)
{
    auto it = entries.find(sprite.get());
    if (it == entries.end() || !SameOwner(it->second.sprite, sprite) || !Drawable(sprite))
        return nullptr;
    for (Sized& s : it->second.sized)
        if (s.width == width && s.height == height && s.tint == tint) {
            if (!s.texture || s.version != sprite->version)
                return nullptr;
            s.lastUse = frame;
            return s.texture;
        }
    return nullptr;
}

std::vector<SpriteTextureCache::Sized>::iterator SpriteTextureCache::PlaceFor(std::vector<Sized>& sizes, int width,
                                                                            int height)
{
    const auto large = [](const Sized& s) { return !s.Small(); };
    if (width * height > SmallPixels &&
        static_cast<size_t>(std::count_if(sizes.begin(), sizes.end(), large)) >= MaxSizesPerSprite) {
        auto oldest = std::find_if(sizes.begin(), sizes.end(), large);
        for (auto it = oldest; it != sizes.end(); ++it)
            if (large(*it) && it->lastUse < oldest->lastUse)
                oldest = it;
        return oldest;
    }
    sizes.push_back({});
    return sizes.end() - 1;
}

SDL_Texture* SpriteTextureCache::Scaled(SDL_Texture* own, int width, int height, uint32_t tint, SDL_Texture* reuse)
{
    // The sprite's pixels are read from its own texture, which keeps them when the sprite lets its own go.
    void* pixels = nullptr;
    int pitch = 0;
    int ownWidth = 0;
    int ownHeight = 0;
    if (SDL_QueryTexture(own, nullptr, nullptr, &ownWidth, &ownHeight) != 0 ||
        SDL_LockTexture(own, nullptr, &pixels, &pitch) != 0)
        return reuse;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, ownWidth, ownHeight, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    // Streaming, so that a headless frame can blend it itself; the scaled pixels are made straight in it.
    SDL_Texture* texture = reuse;
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    void* into = nullptr;
    int intoPitch = 0;
    const bool locked = texture && SDL_LockTexture(texture, nullptr, &into, &intoPitch) == 0;
    SDL_Surface* scaled =
        locked ? SDL_CreateRGBSurfaceWithFormatFrom(into, width, height, 32, intoPitch, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    // At the sprite's own size (made only to hold a tint) the pixels are copied as they are.
    const bool same = width == ownWidth && height == ownHeight;
    if (source && same)
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool made = source && scaled &&
                      (same ? SDL_BlitSurface(source, nullptr, scaled, nullptr) : LinearStretch::Scale(source, scaled)) == 0;
    if (made && tint != White)
        Multiply(*scaled, tint);
    if (scaled)
        SDL_FreeSurface(scaled);
    if (locked)
        SDL_UnlockTexture(texture);
    if (made) {
        StampNewPixels(texture);
    } else if (texture != reuse) {
        SDL_DestroyTexture(texture);
        texture = reuse;
    }
    if (source)
        SDL_FreeSurface(source);
    SDL_UnlockTexture(own);
    return texture;
}

void SpriteTextureCache::DropUnusedSmall()
{
    std::vector<Sized*> unused;
    for (auto& [sprite, entry] : entries)
        for (Sized& s : entry.sized)
            if (s.Small() && s.lastUse != frame && s.texture)
                unused.push_back(&s);
    std::sort(unused.begin(), unused.end(), [](const Sized* a, const Sized* b) { return a->lastUse > b->lastUse; });
    long long kept = 0;
    for (Sized* s : unused) {
        kept += static_cast<long long>(s->width) * s->height;
        if (kept <= KeptPixels)
            continue;
        SDL_DestroyTexture(s->texture);
        s->texture = nullptr;
    }
}

void SpriteTextureCache::DropUnusedOwn()
{
    for (auto& [key, entry] : entries) {
        if (!entry.texture || frame - entry.lastUse < KeptFrames)
            continue;
        const SpritePtr sprite = entry.sprite.lock();
        if (sprite && (entry.read || sprite->HasPixels())) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
    }
}

void SpriteTextureCache::DropDead()
{
    DropUnusedSmall();
    DropUnusedOwn();
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.sprite.expired()) {
            // A large size not drawn this frame goes: a sprite whose scale animates keeps one scaled copy, not
            // the last few.
            std::erase_if(it->second.sized, [this](Sized& s) {
                if (s.texture && (s.lastUse == frame || s.Small()))
                    return false;
                if (s.texture)
                    SDL_DestroyTexture(s.texture);
                return true;
            });
            ++it;
            continue;
        }
        Free(it->second);
        it = entries.erase(it);
    }
    ++frame;
}

void SpriteTextureCache::ForgetTextures()
{
    for (auto& [sprite, entry] : entries)
        Free(entry);
    entries.clear();
}

} // namespace engine
