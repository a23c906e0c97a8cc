#pragma once

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "game/art/ButtonIcon.h"

namespace game {

// Draws the flat one-colour icons of the buttons and tools into a square box of a sprite.
class IconPainter {
public:
    // Paints a button icon in color, filling the square of the given size with top-left corner (x, y).
    static void Button(engine::Sprite& sprite, ButtonIcon icon, float x, float y, float size, engine::Color color);

    // Paints a tool icon (0 exchange: two arrows swapping, 1 destroy: a bomb) in the same way.
    static void Tool(engine::Sprite& sprite, int tool, float x, float y, float size, engine::Color color);
};

} // namespace game
