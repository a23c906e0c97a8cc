#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "game/art/ThemeColors.h"

namespace game {

// The game's colours: the colour themes, the block colours and the small colour arithmetic the art uses.
class Palette {
public:
    // The colour themes, indexed by the stored theme number.
    static const std::vector<ThemeColors>& Themes();

    // The theme with that number; numbers outside the table fall back to theme 0.
    static const ThemeColors& Theme(int themeIndex);

    // The body colour of the domino skin of a value (0 to 6).
    static engine::Color DominoColor(int value);

    // The body colour of the number tile of a value (0 to 19).
    static engine::Color NumberColor(int value);

    // Straight mix of a and b; t = 0 gives a, t = 1 gives b (alpha mixed too).
    static engine::Color Mix(engine::Color a, engine::Color b, float t);

    // The colour moved towards white (amount > 0) or towards black (amount < 0), alpha kept.
    static engine::Color Shade(engine::Color color, float amount);

    // The same colour with another alpha.
    static engine::Color WithAlpha(engine::Color color, float alpha);

    // A grey of the given brightness (0 black, 1 white) and alpha.
    static constexpr engine::Color Grey(float brightness, float alpha = 1)
    {
        return {brightness, brightness, brightness, alpha};
    }

    // Relative luminance of a colour as used for contrast ratios (0 black, 1 white).
    static float Luminance(engine::Color color);

    // Contrast ratio between two opaque colours, from 1 (same) to 21 (black on white).
    static float Contrast(engine::Color a, engine::Color b);
};

} // namespace game
