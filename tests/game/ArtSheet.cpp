/*
 * Paints onto one in-memory sprite and writes it out as a PNG. Bands and sprites go on in call
 * order, so a band must be laid before the sprites that stand on it.
 */
#include "tests/game/ArtSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/SpritePainter.h"

namespace tests {

ArtSheet::ArtSheet(int width, int height, engine::Color background) : sheet("sheet", width, height)
{
    engine::SpritePainter(sheet).Clear(background);
}

void ArtSheet::Band(int top, int height, engine::Color color)
{
    engine::SpritePainter(sheet).FillRoundedRect(0, static_cast<float>(top), static_cast<float>(sheet.Width()),
                                                 static_cast<float>(height), 0, engine::Paint::Solid(color));
}

void ArtSheet::Place(const engine::Sprite& sprite, float x, float y, engine::Color tint, float scale)
{
    // The caller's sprite is const, so the tint goes into a copy.
    engine::Sprite tinted(sprite.Name(), sprite.Width(), sprite.Height());
    for (size_t i = 0; i < sprite.Pixels().size(); ++i) {
        uint32_t p = sprite.Pixels()[i];
        // Scales one byte and rounds it: 255 times 0.5 becomes 128. Factors must stay within 0 to
        // 1, or the result spills into the neighbouring channel.
        auto channel = [&](int shift, float factor) {
            return static_cast<uint32_t>(static_cast<float>((p >> shift) & 0xFF) * factor + 0.5f) << shift;
        };
        tinted.Pixels()[i] = channel(24, tint.a) | channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
    }
    engine::SpritePainter(sheet).DrawSpriteScaled(tinted, x, y, scale);
}

std::string ArtSheet::Save(const std::string& path) const
{
    // The surface borrows the sheet's pixels, so freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(sheet.Pixels().data()), sheet.Width(), sheet.Height(), 32, sheet.Width() * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return SDL_GetError();
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return result == 0 ? "" : IMG_GetError();
}

} // namespace tests
