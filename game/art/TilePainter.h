#pragma once

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace game {

// Draws the board's cell-sized pictures: block tiles, domino pips, background tiles and the piece carrier.
class TilePainter {
public:
    // Paints a raised rounded tile of the body colour filling the sprite, with a small margin all round.
    static void Tile(engine::Sprite& sprite, engine::Color body);

    // Paints count pips (0 to 6) in the domino layout on a tile painted with Tile in the same body colour.
    static void Pips(engine::Sprite& sprite, int count, engine::Color body);

    // Paints a translucent background tile; dangerZone adds the spawn rows' warning tint.
    static void Background(engine::Sprite& sprite, bool dangerZone);

    // Paints the faint glow of the piece carrier.
    static void Carrier(engine::Sprite& sprite);
};

} // namespace game
