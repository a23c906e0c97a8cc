#pragma once

#include "game/board/Board.h"
#include "game/board/MergeGame.h"

namespace game {

// The built-in player's picture of a move: the game itself, copied, asked to play the move, and what the
// turn leaves rated.
class BoardLookahead {
public:
    // How a copy of the game stands after a move: its board, the points and merges the move made, and
    // whether it ended the game.
    struct Outcome {
        Board board;
        int points = 0;
        int merges = 0;
        bool over = false;
    };

    // The game after the piece is turned TURNS times, moved MOVE columns and dropped, the whole turn played.
    static Outcome Drop(MergeGame game, int turns, int move);
    // How much the player likes a settled board: points and merges up, height and loose values down, a lost
    // game worst of all.
    static double Rate(const Outcome& outcome);
};

} // namespace game
