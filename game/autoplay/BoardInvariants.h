#pragma once

#include <string>

namespace game {

class GameScene;

// What must hold of a game scene whenever its board is still (after every settle and at game over): the
// board shown is the game's, cell for cell, and every block shown knows its own cell; every live block object
// is in exactly one cell or in the piece; no block stands over an empty cell; no block is left in a spawn row
// while the game goes on; the score shown is the game's; the stored coins are not negative; and once a new
// game is over, replaying it from its seed, its coins and its intents gives the same board, score and coins.
class BoardInvariants {
public:
    // "" when all hold, else what failed, in one line.
    static std::string Check(const GameScene& scene);
};

} // namespace game
