#pragma once

#include <string>

#include "engine/render/Color.h"

namespace game {

// One colour theme: the three colours a ThemeManager hands to the scene's texts, dark and light elements.
struct ThemeColors {
    std::string name;
    // HUD text drawn over the dark colour (score, best score, coins, prices).
    engine::Color text;
    // The screen and board backdrop; the board's translucent tiles sit on it.
    engine::Color dark;
    // Multiplied into the white chrome: buttons, tool buttons, panels and the clock.
    engine::Color light;
};

} // namespace game
