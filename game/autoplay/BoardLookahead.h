#pragma once

#include <array>
#include <vector>

#include "game/board/Board.h"

namespace game {

// The built-in player's picture of the merge board: it drops a piece onto a copy of the values,
// lets the board's own rules (Board) settle the copy, and rates what is left.
class BoardLookahead {
public:
    static constexpr int columns = Board::columns;
    static constexpr int rows = Board::rows;
    static constexpr int visibleRows = Board::visibleRows;
    // Values by [column][row], row 0 at the bottom; -1 is an empty cell.
    using Grid = std::array<std::array<int, rows>, columns>;

    // One block of a piece: its board column, its spawn row and its value.
    struct PieceBlock {
        int column;
        int row;
        int value;
    };
    // A settled copy of the board.
    struct Outcome {
        Grid board;
        int points = 0;
        int merges = 0;
        // A block is left in a spawn row: the game would be over.
        bool over = false;
    };

    // target: the least group that merges; skins: the number of domino values (0 in number mode,
    // where values have no top).
    BoardLookahead(int target, int skins) : target(target), skins(skins) {}

    // The board after the piece is dropped and everything has settled.
    Outcome Drop(const Grid& board, const std::vector<PieceBlock>& piece) const;
    // How much the player likes a settled board: points and merges up, height and loose
    // values down, a lost game worst of all.
    double Rate(const Outcome& outcome) const;

private:
    int target;
    int skins;
};

} // namespace game
