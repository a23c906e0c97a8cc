#pragma once

#include "engine/render/Sprite.h"
#include "game/art/ButtonIcon.h"

namespace game {

// Draws the screen's pictures: buttons, tool buttons, the panel card, the coin, the clock and the tutorial's
// hand and arrow. Buttons, tool buttons, the panel and the clock come out white and grey, for a theme to tint.
class ChromePainter {
public:
    // Paints a rounded white button carrying the icon in dark grey.
    static void Button(engine::Sprite& sprite, ButtonIcon icon);

    // Paints the icon of a button alone, in the buttons' dark grey, filling the sprite, for a row or a wide button
    // that carries it beside its words.
    static void Icon(engine::Sprite& sprite, ButtonIcon icon);

    // Paints a tool button (0 exchange, 1 destroy): idle it is a white button, picked it is pressed, dark and ringed.
    static void ToolButton(engine::Sprite& sprite, int tool, bool picked);

    // Paints the rounded white card of a panel with its soft shadow.
    static void Panel(engine::Sprite& sprite);

    // Paints a screen bar: a light grey band with a bright rim and a soft shade on the edge that faces the board
    // (the bottom edge when top, else the top edge).
    static void Bar(engine::Sprite& sprite, bool top);

    // Paints a gold coin with an embossed star.
    static void Coin(engine::Sprite& sprite);

    // Paints a round white clock face with ticks and hands.
    static void Clock(engine::Sprite& sprite);

    // Paints a white-gloved hand pointing up, its fingertip at the top centre.
    static void Hand(engine::Sprite& sprite);

    // Paints a chunky white arrow pointing right.
    static void Arrow(engine::Sprite& sprite);
};

} // namespace game
