#include "bench/server/AutoPlayer.h"

#include <algorithm>

#include "game/board/MergeGame.h"

namespace bench {

namespace {

using game::Intent;
using game::MergeGame;

// Takes an intent as a scene would: the turn it starts is shown at once.
void Take(MergeGame& game, const Intent& intent)
{
    game.Apply(intent);
    game.EndTurn();
}

// Turns the piece `turns` times, pushes it to the left wall and then `rights` columns right, and drops it.
void Place(MergeGame& game, int turns, int rights)
{
    for (int i = 0; i < turns; ++i)
        Take(game, Intent::Turn());
    for (int i = 0; i < game::Board::columns; ++i)
        Take(game, Intent::Move(-1));
    for (int i = 0; i < rights; ++i)
        Take(game, Intent::Move(1));
    Take(game, Intent::Drop());
}

// Each column's height (the row above its top block).
std::vector<int> Heights(const game::Board& board)
{
    std::vector<int> heights(game::Board::columns, 0);
    for (int x = 0; x < game::Board::columns; ++x)
        for (int y = 0; y < game::Board::rows; ++y)
            if (board.At({x, y}) >= 0)
                heights[static_cast<size_t>(x)] = y + 1;
    return heights;
}

// How good a board is to go on from: few blocks, low columns, and equal values side by side (the next
// merges).
int64_t Rate(const MergeGame& game)
{
    const game::Board& board = game.GetBoard();
    int64_t rating = 0;
    for (int height : Heights(board))
        rating -= 10 * height * height;
    for (int x = 0; x < game::Board::columns; ++x)
        for (int y = 0; y < game::Board::rows; ++y) {
            const int id = board.At({x, y});
            if (id < 0)
                continue;
            rating -= 100;
            for (const game::BoardCell next : {game::BoardCell{x + 1, y}, game::BoardCell{x, y + 1}})
                if (board.At(next) >= 0 && board.Value(board.At(next)) == board.Value(id))
                    rating += 40;
        }
    return rating;
}

void PlaceGreedily(MergeGame& game, std::mt19937_64& random)
{
    int64_t best = INT64_MIN;
    int bestTurns = 0, bestRights = 0;
    for (int turns = 0; turns < 4; ++turns) {
        for (int rights = 0; rights < game::Board::columns; ++rights) {
            MergeGame trial = game;
            Place(trial, turns, rights);
            // Ties go to chance; a placement that ends the game only when every one does.
            const int64_t rating = trial.Ended() ? INT64_MIN : Rate(trial) * 4 + static_cast<int64_t>(random() % 4);
            if (best == INT64_MIN || rating > best) {
                best = rating;
                bestTurns = turns;
                bestRights = rights;
            }
        }
    }
    Place(game, bestTurns, bestRights);
}

// The destroy tool on the top block of the highest column, when the board stands high and the coins allow.
void MaybeDestroy(MergeGame& game)
{
    const std::vector<int> heights = Heights(game.GetBoard());
    const auto highest = std::max_element(heights.begin(), heights.end());
    if (*highest < game::Board::visibleRows - 2 || !game.GetWallet().Affords(game::ToolClass::DestroyBlock))
        return;
    Take(game, Intent::Pick(game::ToolClass::DestroyBlock));
    Take(game, Intent::Destroy({static_cast<int>(highest - heights.begin()), *highest - 1}));
}

} // namespace

std::vector<Intent> AutoPlayer::Play(game::GameMode mode, uint64_t seed, int wallet, Style style, uint64_t choices,
                                     int maxTurns)
{
    std::mt19937_64 random(choices);
    MergeGame game(mode, seed, wallet);
    game.Begin();
    for (int turn = 0; turn < maxTurns && !game.Ended(); ++turn) {
        MaybeDestroy(game);
        if (style == Style::greedy)
            PlaceGreedily(game, random);
        else
            Place(game, static_cast<int>(random() % 4), static_cast<int>(random() % game::Board::columns));
    }
    return game.Intents();
}

} // namespace bench
