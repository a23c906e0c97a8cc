#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/BoardRow.h"
#include "server/Database.h"
#include "server/IssuedGame.h"
#include "server/Player.h"
#include "server/ReplayedGame.h"

namespace server {

// The server's players, games and boards, on either database through the same statements. A board
// holds each player's best game; counts of players per score and per bucket of scores beside it answer a
// rank without counting the players above one by one.
class GamesStore {
public:
    // The points of a bucket: a rank sums the buckets above a score and the scores above it in its own
    // bucket, a few hundred rows however many players there are.
    static constexpr int64_t BucketWidth = 1000;

    // What a posted game did to its board.
    struct Recorded {
        // Where the game's score stands on its board.
        int64_t rank = 0;
        // The player's best on that board, this game included.
        int64_t best = 0;
    };

    explicit GamesStore(Database& database) : database(database) {}

    // A new player with a generated name, signed in by the token whose hash is `tokenHash`.
    Player AddPlayer(const std::string& tokenHash, int64_t now);
    // The player a token's hash signs in, if any.
    std::optional<Player> FindPlayer(const std::string& tokenHash);
    // Gives the player a new display name.
    void Rename(int64_t player, const std::string& name);

    // A new game on the all-time board of `mode`, with a seed of its own.
    IssuedGame IssueGame(int64_t player, game::GameMode mode, int64_t now);
    // The player's game of the daily challenge of `mode` on `day`: the day's seed, the same for
    // everyone, and `wallet` coins (the day's first request fixes both). A player has one such game
    // a day; asking again gives the same one, posted or not.
    IssuedGame IssueDaily(int64_t player, game::GameMode mode, const std::string& day, int64_t wallet, int64_t now);
    // The game with this id, if the server issued it.
    std::optional<IssuedGame> FindGame(int64_t id);

    // Stores the replay of a game that was not posted before, and the player's best when it beats the
    // one they had. Nothing when the game had been posted already (also by a post at the same time).
    std::optional<Recorded> Record(const IssuedGame& game, const ReplayedGame& replay, int64_t postedWallet,
                                   int64_t intents, int64_t now);

    // The first `count` rows of a board.
    std::vector<BoardRow> Top(game::GameMode mode, const std::string& board, int64_t count);
    // The player's row on a board, if they have one.
    std::optional<BoardRow> RowOf(game::GameMode mode, const std::string& board, int64_t player);
    // The rows around `row` on its board: up to `each` above it, the row itself, up to `each` below.
    std::vector<BoardRow> Around(game::GameMode mode, const std::string& board, const BoardRow& row, int64_t each);

private:
    Database& database;
};

} // namespace server
