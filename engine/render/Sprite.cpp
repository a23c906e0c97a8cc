/*
 * Keeps a sprite's pixels either in memory or left for source to produce, with made telling which.
 * Both Pixels overloads go through Make, which fills the buffer when needed, and ReleasePixels
 * empties it again if there is a source.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace engine {

namespace {
size_t PixelCount(int width, int height)
{
    // Each side is widened before multiplying, so a large product does not overflow int.
    return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
}
} // namespace

Sprite::Sprite(std::string spriteName, int w, int h, float ppu)
    : name(std::move(spriteName)), width(w), height(h), pixelsPerUnit(ppu), pixels(PixelCount(w, h), 0)
{
}

Sprite::Sprite(std::string spriteName, int w, int h, float ppu, Source makePixels)
    : name(std::move(spriteName)), width(w), height(h), pixelsPerUnit(ppu), source(std::move(makePixels)),
      made(!source)
{
    if (made)
        pixels.assign(PixelCount(w, h), 0);
}

Sprite::Sprite(std::string spriteName, int w, int h, float ppu, Source makePixels, Reader readPixels)
    : Sprite(std::move(spriteName), w, h, ppu, std::move(makePixels))
{
    reader = std::move(readPixels);
}

bool Sprite::ReadInto(uint32_t* into, size_t pitch) const { return !made && reader && reader(into, pitch); }

std::vector<uint32_t>& Sprite::Pixels()
{
    Make();
    return pixels;
}

const std::vector<uint32_t>& Sprite::Pixels() const
{
    Make();
    return pixels;
}

void Sprite::Make() const
{
    if (made)
        return;
    pixels.assign(PixelCount(width, height), 0);
    // Set before source runs: a source that calls Pixels() to fill the picture would otherwise
    // enter Make again without end.
    made = true;
    // The source draws the same picture every time, so what a backend uploaded before still holds.
    auto& self = const_cast<Sprite&>(*this);
    const uint64_t kept = version;
    source(self);
    self.version = kept;
}

void Sprite::ReleasePixels()
{
    if (!source)
        return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels);
    made = false;
}

} // namespace engine
