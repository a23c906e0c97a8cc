#pragma once

#include <string>

namespace game {

// What one frame of a built-in player brought: a failed board check, or the end of a game.
struct PlayResult {
    // "" unless a check failed; then what failed, in one line.
    std::string failure;
    // A game ended this frame (game over seen).
    bool gameEnded = false;
};

} // namespace game
