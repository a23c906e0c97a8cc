#pragma once

#include <functional>
#include <optional>

#include "engine/automation/Json.h"

namespace game {

// Adds keys to the `game` dump object after the board's own.
using GameDumpKeys = std::function<void(engine::Json& game)>;

// The board's keys of the `game` dump section (mode, tagetBombNum, highNum, isGameover,
// isBombed, notTouch, uiState, board, piece, score; and merges, mergePoints: the merges made
// since the scene started and the points they earned), or nothing outside a game scene.
std::optional<engine::Json> BoardDump();

// Has every later `game` dump call extend with its keys (the screen's prices, labels, panels...).
void AddGameDumpKeys(GameDumpKeys extend);

// Registers the script commands tapcell and liftrow and the `game` dump section.
void RegisterBoardAutomation();

} // namespace game
