#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {

// Draws the title image: a logo of stacking blocks above the game's name in thick rounded letters. The block
// falling onto them and its trail are pictures of their own, laid over it, so that they can move.
class TitlePainter {
public:
    // Paints the title with the Latin name, or the Chinese one when chinese; the logo is made of the given
    // domino skins (values 0 to 6).
    static void Title(engine::Sprite& sprite, bool chinese, const std::vector<engine::SpritePtr>& skins);

    // Where the falling block stands on a title picture of WIDTH x HEIGHT, and its trail above it: x, y of the
    // top-left corner (y down, as the picture's rows), width and height.
    static engine::Rect FallingBlock(float width, float height);
    static engine::Rect Trail(float width, float height);

    // Paints the falling block's trail, three opaque white streaks, filling the sprite.
    static void Trail(engine::Sprite& sprite);
};

} // namespace game
