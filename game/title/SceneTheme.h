#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {

class ThemeManager;

// Gives a theme manager the game's colour themes, one row per theme, in the order of the theme buttons.
void FillThemeTables(ThemeManager& manager);

// A plain white picture for backdrops and frames, to be tinted by a theme.
engine::SpritePtr WhiteSprite();

// Adds a theme manager to the game scene being built, after its screen: a backdrop behind the board and the
// bars take the dark colour, the top bar's and the tool bar's texts the text colour, and the buttons, tool
// buttons, panels and clock the light colour.
void AddGameSceneTheme();

// Adds a theme manager to the classic scene: a backdrop centred on the camera takes the dark colour, and the
// immediate-mode GUI the theme's colours (GuiTheme).
void AddClassicSceneTheme(engine::Vector2 cameraCentre);

} // namespace game
