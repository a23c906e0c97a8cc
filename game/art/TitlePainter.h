#pragma once

#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// Draws the title image: a logo of falling, stacking blocks above the game's name in thick rounded letters.
class TitlePainter {
public:
    // Paints the title with the Latin name, or the Chinese one when chinese; the logo is made of the given
    // domino skins (values 0 to 6).
    static void Title(engine::Sprite& sprite, bool chinese, const std::vector<engine::SpritePtr>& skins);
};

} // namespace game
