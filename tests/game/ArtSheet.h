#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace tests {

// A contact sheet for looking at the game's art: sprites placed on coloured bands, saved as a PNG.
class ArtSheet {
public:
    ArtSheet(int width, int height, engine::Color background);

    // Fills the band of rows [top, top + height) with color, as the backdrop of the sprites placed on it.
    void Band(int top, int height, engine::Color color);

    // Places sprite with its top-left corner at (x, y), multiplied by tint and scaled by scale.
    void Place(const engine::Sprite& sprite, float x, float y, engine::Color tint = engine::Color::White(),
               float scale = 1);

    // Writes the sheet to a PNG file; returns an error text, empty on success.
    std::string Save(const std::string& path) const;

private:
    engine::Sprite sheet;
};

} // namespace tests
