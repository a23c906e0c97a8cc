/*
 * Tries a move on a copy of the game and turns the resulting board into one number, higher being
 * better. Drop's Outcome is what Rate takes, so moves can be compared by their ratings. The real
 * game stays untouched because Drop takes it by value.
 */
#include "game/autoplay/BoardLookahead.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {
int Height(const Board& board, int c)
{
    int h = 0;
    while (h < Board::rows && board.At({c, h}) >= 0)
        ++h;
    return h;
}

int ValueAt(const Board& board, int c, int r)
{
    const int id = board.At({c, r});
    return id < 0 ? -1 : board.Value(id);
}
} // namespace

BoardLookahead::Outcome BoardLookahead::Drop(MergeGame game, int turns, int move)
{
    const int score = game.Score();
    const int merges = game.Merges();
    for (int i = 0; i < turns; ++i)
        game.Apply(Intent::Turn());
    for (int i = 0; i < std::abs(move); ++i)
        game.Apply(Intent::Move(move > 0 ? 1 : -1));
    game.Apply(Intent::Drop());
    // Points and merges are differences from the start: a score going from 120 to 150 gives 30
    // points.
    return {game.GetBoard(), game.Score() - score, game.Merges() - merges, game.Ended()};
}

double BoardLookahead::Rate(const Outcome& outcome)
{
    double rating = outcome.points + 25.0 * outcome.merges;
    if (outcome.over)
        rating -= 1e6;
    int highest = 0;
    for (int c = 0; c < Board::columns; ++c) {
        int h = Height(outcome.board, c);
        highest = std::max(highest, h);
        rating -= 3.0 * h;
        if (c + 1 < Board::columns)
            rating -= 1.5 * std::abs(h - Height(outcome.board, c + 1));
        for (int r = 0; r < h; ++r) {
            int v = ValueAt(outcome.board, c, r);
            // Neighbours one merge apart (domino: equal pairs) make the next merges.
            auto promising = [&](int other) { return other >= 0 && (other == v || other == v + 1 || other + 1 == v); };
            // Looking just right and up counts a pair once. An empty neighbour comes back as -1,
            // which `other >= 0` rejects; otherwise it would pass as one below a value of 0.
            if (c + 1 < Board::columns && promising(ValueAt(outcome.board, c + 1, r)))
                rating += 4;
            if (r + 1 < h && promising(ValueAt(outcome.board, c, r + 1)))
                rating += 4;
        }
    }
    // The cost of the highest column grows with the square above 5: height 6 costs 40 more, 7
    // costs 160.
    if (highest > 5)
        rating -= 40.0 * (highest - 5) * (highest - 5);
    return rating;
}

} // namespace game
