#pragma once

namespace game {

// How a game scene reads a block's value: a skin index (domino) or a number (number).
enum class GameMode { domino = 0, number = 1 };

} // namespace game
