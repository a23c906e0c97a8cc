/*
 * Tries a drop without touching the real game. Drop rebuilds the given values in a fresh Board,
 * lets that settle the piece and reads back values, points and merges; Rate then turns this
 * outcome into one number, where higher is better.
 */
#include "game/autoplay/BoardLookahead.h"

#include <algorithm>
#include <cstdlib>

#include "game/board/Board.h"

namespace game {

namespace {
// Counts up to the first empty cell, which is the full height only because a settled column has no
// gaps.
int Height(const BoardLookahead::Grid& board, int c)
{
    int h = 0;
    while (h < BoardLookahead::rows && board[c][h] >= 0)
        ++h;
    return h;
}
} // namespace

BoardLookahead::Outcome BoardLookahead::Drop(const Grid& board, const std::vector<PieceBlock>& piece) const
{
    Board copy(target, skins);
    // The standing blocks must be in place before the piece is dropped onto them.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (board[c][r] >= 0)
                copy.Add({c, r}, board[c][r]);
    std::vector<Board::PieceBlock> blocks;
    for (const PieceBlock& block : piece)
        blocks.push_back({{block.column, block.row}, block.value});
    copy.Drop(blocks);
    Outcome outcome;
    outcome.points = static_cast<int>(copy.score);
    outcome.merges = copy.merges;
    outcome.over = copy.Over();
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // At gives a block's id, not its value; a negative id is an empty cell and becomes -1
            // in the grid.
            int id = copy.At({c, r});
            outcome.board[c][r] = id < 0 ? -1 : copy.Value(id);
        }
    return outcome;
}

double BoardLookahead::Rate(const Outcome& outcome) const
{
    double rating = outcome.points + 25.0 * outcome.merges;
    if (outcome.over)
        rating -= 1e6;
    int highest = 0;
    for (int c = 0; c < columns; ++c) {
        int h = Height(outcome.board, c);
        highest = std::max(highest, h);
        // Two neighbouring columns of heights 3 and 1 cost 9 + 3 for height and 1.5 * 2 = 3 for
        // the step between them.
        rating -= 3.0 * h;
        if (c + 1 < columns)
            rating -= 1.5 * std::abs(h - Height(outcome.board, c + 1));
        for (int r = 0; r < h; ++r) {
            int v = outcome.board[c][r];
            // Neighbours one merge apart (domino: equal pairs) make the next merges.
            auto promising = [&](int other) { return other >= 0 && (other == v || other == v + 1 || other + 1 == v); };
            // Looks only right and up, so a pair is counted once. The `other >= 0` test matters
            // for v = 0, where the -1 of an empty cell would otherwise pass as one step below.
            if (c + 1 < columns && promising(outcome.board[c + 1][r]))
                rating += 4;
            if (r + 1 < h && promising(outcome.board[c][r + 1]))
                rating += 4;
        }
    }
    // Free up to height 5, then growing with the square: height 6 costs 40, height 7 costs 160.
    if (highest > 5)
        rating -= 40.0 * (highest - 5) * (highest - 5);
    return rating;
}

} // namespace game
