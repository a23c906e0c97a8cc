#pragma once

#include "engine/core/Template.h"
#include "game/board/GameMode.h"

namespace game {

// Builds a game scene of a mode: camera, board, piece generator, game driver, share manager,
// and (through BuildGameScreen) the screen around them.
void BuildGameScene(GameMode mode);

// The template of one block (sprite, value, number label as its first child).
engine::Template BlockTemplate();

} // namespace game
