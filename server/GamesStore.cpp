/*
 * Keeps players, issued games and boards in SQL, each public method running its statements inside
 * one Read or Write of the database. A game is inserted unposted by IssueGame or IssueDaily, and
 * Record later marks it posted, once, and updates the player's row in `bests` if the score is
 * higher. MoveBest keeps two tables of counts, `score_buckets` and `score_counts`, in step with
 * `bests`; RankOf and Rank read ranks from these counts, so a change to `bests` must go with a
 * MoveBest in the same Write. Top, RowOf and Around read the boards, higher scores first and
 * earlier posts first among equals.
 */
#include "server/GamesStore.h"

#include <algorithm>
#include <map>

#include "server/ModeName.h"
#include "server/PlayerName.h"
#include "server/SecureRandom.h"

namespace server {

namespace {

// A double, which is what a JavaScript number is, holds each whole number exactly up to 2^53.
constexpr int64_t IdRange = int64_t{1} << 53;
// Seeds stay below 2^53 for the same reason as ids.
constexpr int64_t SeedRange = int64_t{1} << 53;
// A random id meets one in use once in billions of inserts; these many tries in a row never all do.
constexpr int IdTries = 8;

// The order of the columns is the one ReadRow reads by index. $1 and $2 are taken, so what callers
// append starts at $3.
constexpr const char* RowColumns =
    "SELECT b.player_id, p.name, b.score, b.destroys, b.exchanges, b.posted_at FROM bests b "
    "JOIN players p ON p.id = b.player_id WHERE b.mode = $1 AND b.board = $2 ";

// The rank is left 0 here: Top, RowOf and Around each fill it in their own way.
BoardRow ReadRow(const SqlRow& row)
{
    return {0, row.Int(0), row.Text(1), row.Int(2), row.Int(3), row.Int(4), row.Int(5)};
}

std::vector<BoardRow> ReadRows(const std::vector<SqlRow>& rows)
{
    std::vector<BoardRow> read;
    for (const SqlRow& row : rows)
        read.push_back(ReadRow(row));
    return read;
}

// Bucket 2 holds the scores 2000 to 2999. The width is built into the stored rows, so changing it
// would need `score_buckets` counted anew.
int64_t BucketOf(int64_t score)
{
    return score / GamesStore::BucketWidth;
}

// 1 + the number of players whose best beats `score`.
int64_t RankOf(Sql& sql, const std::string& mode, const std::string& board, int64_t score)
{
    // For a score of 2345 the bucket is 2: the first query counts players in buckets 3 and up, the
    // second those with 2346 to 2999. With 4 and 2 players the rank is 7. Equal scores are not
    // counted, so ties share a rank.
    const int64_t bucket = BucketOf(score);
    const int64_t aboveBuckets =
        sql.Query("SELECT COALESCE(SUM(players), 0) FROM score_buckets WHERE mode = $1 AND board = $2 AND bucket > $3",
                  {mode, board, bucket})[0]
            .Int(0);
    const int64_t aboveInBucket = sql.Query("SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE mode = $1 AND "
                                            "board = $2 AND score > $3 AND score < $4",
                                            {mode, board, score, (bucket + 1) * GamesStore::BucketWidth})[0]
                                      .Int(0);
    return 1 + aboveBuckets + aboveInBucket;
}

// A player's best moves from `from` (none: the player had no best) to `to`. Rows are held in one order
// whatever the scores (the buckets from the lower up, then the scores from the lower up), so that posts at
// the same time wait for each other and never deadlock.
void MoveBest(Sql& sql, const std::string& mode, const std::string& board, std::optional<int64_t> from, int64_t to)
{
    // Within one bucket the player leaves and enters the same row, so its count stays as it is:
    // 1200 to 1700 changes only `score_counts`. With no earlier best this is false, and the new
    // bucket gains a player.
    const bool sameBucket = from && BucketOf(*from) == BucketOf(to);
    // Lower before higher holds because Record calls this only when `to` is above `from`; a caller
    // that lowered a best would break the order.
    if (from && !sameBucket)
        sql.Query("UPDATE score_buckets SET players = players - 1 WHERE mode = $1 AND board = $2 AND bucket = $3",
                  {mode, board, BucketOf(*from)});
    if (!sameBucket)
        sql.Query("INSERT INTO score_buckets (mode, board, bucket, players) VALUES ($1, $2, $3, 1) "
                  "ON CONFLICT (mode, board, bucket) DO UPDATE SET players = score_buckets.players + 1",
                  {mode, board, BucketOf(to)});
    if (from) {
        sql.Query("UPDATE score_counts SET players = players - 1 WHERE mode = $1 AND board = $2 AND score = $3",
                  {mode, board, *from});
        // Removes a score no player holds any more, so that the table has rows only for scores in
        // use.
        sql.Query("DELETE FROM score_counts WHERE mode = $1 AND board = $2 AND score = $3 AND players <= 0", {mode, board, *from});
    }
    // The first player at a score makes its row with a count of 1; later ones add to it.
    sql.Query("INSERT INTO score_counts (mode, board, score, players) VALUES ($1, $2, $3, 1) "
              "ON CONFLICT (mode, board, score) DO UPDATE SET players = score_counts.players + 1",
              {mode, board, to});
}

// Gives each row its rank from the rank of `known`: between two scores a rank moves by the number of
// players whose best lies from the lower one (not counted) up to the higher one.
void Rank(Sql& sql, const std::string& mode, const std::string& board, std::vector<BoardRow>& rows, const BoardRow& known)
{
    // front and back below need at least one row.
    if (rows.empty())
        return;
    // `rows` must run from the highest score to the lowest and include `known`, as they do in
    // Around: the query then covers each score needed to step from `known` to any row.
    std::map<int64_t, int64_t> players;
    for (const SqlRow& row : sql.Query("SELECT score, players FROM score_counts WHERE mode = $1 AND board = $2 AND "
                                       "score >= $3 AND score <= $4",
                                       {mode, board, rows.back().score, rows.front().score}))
        players[row.Int(0)] = row.Int(1);
    // upper_bound skips `lower` itself, and equal bounds count 0, so a row tied with `known` gets
    // its rank.
    auto between = [&players](int64_t lower, int64_t higher) {
        int64_t count = 0;
        for (auto it = players.upper_bound(lower); it != players.end() && it->first <= higher; ++it)
            count += it->second;
        return count;
    };
    // Say `known` has score 500 and rank 10. If 2 players have 600 and 1 has 700, the row at 700
    // gets 10 - 3 = 7. If 3 players have 500 and none lies between, a row at 450 gets 10 + 3 = 13.
    for (BoardRow& row : rows) {
        if (row.score > known.score)
            row.rank = known.rank - between(known.score, row.score);
        else
            row.rank = known.rank + between(row.score, known.score);
    }
}

// Reads by index, in the order of GameColumns. A mode name that ModeNamed does not know is read as
// domino.
IssuedGame ReadGame(const SqlRow& row)
{
    IssuedGame game;
    game.id = row.Int(0);
    game.player = row.Int(1);
    game.mode = ModeNamed(row.Text(2)).value_or(game::GameMode::domino);
    game.board = row.Text(3);
    game.seed = row.Int(4);
    // The wallet is null for games of IssueGame; the field then keeps its default.
    if (!row.Null(5))
        game.wallet = row.Int(5);
    game.posted = !row.Null(6);
    return game;
}

constexpr const char* GameColumns = "SELECT id, player_id, mode, board, seed, wallet, posted_at FROM games ";

// A new id no row has yet: ids are random, so that no one can guess another's, and below 2^53, so that
// a page's numbers keep them whole.
int64_t NewId()
{
    // The added 1 keeps 0 from being an id.
    return 1 + static_cast<int64_t>(SecureRandom::Below(IdRange - 1));
}

// Inserts a game under a new id.
IssuedGame InsertGame(Sql& sql, int64_t player, const std::string& mode, const std::string& board, int64_t seed,
                      std::optional<int64_t> wallet, int64_t now)
{
    // An id already in use makes the insert return no row instead of failing, which would spoil
    // the caller's transaction; the next turn draws another id.
    for (int i = 0; i < IdTries; ++i) {
        const int64_t id = NewId();
        const std::vector<SqlRow> inserted =
            sql.Query("INSERT INTO games (id, player_id, mode, board, seed, wallet, issued_at) VALUES ($1, $2, $3, $4, $5, $6, $7) "
                      "ON CONFLICT (id) DO NOTHING RETURNING id",
                      {id, player, mode, board, seed, wallet ? SqlValue(*wallet) : SqlValue(nullptr), now});
        // Read back from the table, so that a new game is filled in the same way as one found
        // later.
        if (!inserted.empty())
            return ReadGame(sql.Query(std::string(GameColumns) + "WHERE id = $1", {id}).at(0));
    }
    throw SqlError("no free game id");
}

} // namespace

// Tries new ids under the same hash and name until a row goes in. ON CONFLICT names no column, so
// a clash on any unique key leads to another try, and `player.id` ends as the id that was
// inserted.
Player GamesStore::AddPlayer(const std::string& tokenHash, int64_t now)
{
    Player player;
    player.name = PlayerName::Generated();
    database.Write([&](Sql& sql) {
        for (int i = 0; i < IdTries; ++i) {
            player.id = NewId();
            if (!sql.Query("INSERT INTO players (id, token_hash, name, created_at) VALUES ($1, $2, $3, $4) "
                           "ON CONFLICT DO NOTHING RETURNING id",
                           {player.id, tokenHash, player.name, now})
                     .empty())
                return;
        }
        throw SqlError("no free player id");
    });
    return player;
}

// Empty when no player has this hash.
std::optional<Player> GamesStore::FindPlayer(const std::string& tokenHash)
{
    std::optional<Player> found;
    database.Read([&](Sql& sql) {
        for (const SqlRow& row : sql.Query("SELECT id, name FROM players WHERE token_hash = $1", {tokenHash}))
            found = Player{row.Int(0), row.Text(1)};
    });
    return found;
}

// An id no player has changes nothing and raises no error.
void GamesStore::Rename(int64_t player, const std::string& name)
{
    database.Write([&](Sql& sql) { sql.Query("UPDATE players SET name = $2 WHERE id = $1", {player, name}); });
}

// The count of issued games and the game itself change in one Write. The game goes on the board
// named "all" and has no wallet.
IssuedGame GamesStore::IssueGame(int64_t player, game::GameMode mode, int64_t now)
{
    IssuedGame game;
    database.Write([&](Sql& sql) {
        sql.Query("UPDATE players SET games_issued = games_issued + 1 WHERE id = $1", {player});
        const auto seed = static_cast<int64_t>(SecureRandom::Below(SeedRange));
        game = InsertGame(sql, player, ModeName(mode), "all", seed, std::nullopt, now);
    });
    return game;
}

IssuedGame GamesStore::IssueDaily(int64_t player, game::GameMode mode, const std::string& day, int64_t wallet, int64_t now)
{
    IssuedGame game;
    const std::string modeName = ModeName(mode);
    database.Write([&](Sql& sql) {
        // The player's row is held first, so that two requests of one player never both make a game.
        sql.Query("UPDATE players SET games_issued = games_issued + 1 WHERE id = $1", {player});
        const std::vector<SqlRow> mine =
            sql.Query(std::string(GameColumns) + "WHERE player_id = $1 AND mode = $2 AND board = $3", {player, modeName, day});
        // A second request of the day ends here, with the same id and seed as before, and `posted`
        // tells whether the game is already used.
        if (!mine.empty()) {
            game = ReadGame(mine[0]);
            return;
        }
        // The first insert for a mode and day stays; later ones do nothing, and their seed and
        // wallet are dropped.
        sql.Query("INSERT INTO dailies (mode, day, seed, wallet) VALUES ($1, $2, $3, $4) ON CONFLICT (mode, day) DO NOTHING",
                  {modeName, day, static_cast<int64_t>(SecureRandom::Below(SeedRange)), wallet});
        // Read back because the row may be another player's: if the day was fixed with 500 coins,
        // a later call with 600 still gives 500.
        const SqlRow daily = sql.Query("SELECT seed, wallet FROM dailies WHERE mode = $1 AND day = $2", {modeName, day}).at(0);
        game = InsertGame(sql, player, modeName, day, daily.Int(0), daily.Int(1), now);
    });
    return game;
}

// Finds the game whoever it belongs to; `player` in the result tells a caller whose it is.
std::optional<IssuedGame> GamesStore::FindGame(int64_t id)
{
    std::optional<IssuedGame> found;
    database.Read([&](Sql& sql) {
        for (const SqlRow& row : sql.Query(std::string(GameColumns) + "WHERE id = $1", {id}))
            found = ReadGame(row);
    });
    return found;
}

// Marks the game posted, updates the player's best and the counts, and then takes the rank, in one
// Write. The UPDATE on `games` is the gate: its test for a null posted_at lets one post through,
// and a later one matches no row, changes nothing and leaves the result empty.
std::optional<GamesStore::Recorded> GamesStore::Record(const IssuedGame& game, const ReplayedGame& replay,
                                                       int64_t postedWallet, int64_t intents, int64_t now)
{
    std::optional<Recorded> recorded;
    const std::string mode = ModeName(game.mode);
    database.Write([&](Sql& sql) {
        // Rows are held in one order (the game, its player, the player's best, then the counts), so that
        // posts at the same time wait for each other and never deadlock.
        if (sql.Query("UPDATE games SET posted_at = $2, posted_wallet = $3, intents = $4, score = $5, turns = $6, "
                      "destroys = $7, exchanges = $8 WHERE id = $1 AND posted_at IS NULL RETURNING id",
                      {game.id, now, postedWallet, intents, replay.score, replay.turns, replay.destroys, replay.exchanges})
                .empty())
            return;
        sql.Query("UPDATE players SET games_posted = games_posted + 1 WHERE id = $1", {game.player});
        // Read after the update of the player's row, which makes two games of one player posted
        // together take turns; otherwise both could see the same old best and count the player
        // twice.
        const std::vector<SqlRow> best =
            sql.Query("SELECT score FROM bests WHERE mode = $1 AND board = $2 AND player_id = $3", {mode, game.board, game.player});
        // The values stand in the order of $1 to $8, which the INSERT and the UPDATE below both
        // use.
        const std::vector<SqlValue> row = {mode,         game.board,      game.player,       replay.score,
                                           game.id,      replay.destroys, replay.exchanges,  now};
        Recorded result{0, replay.score};
        if (best.empty()) {
            sql.Query("INSERT INTO bests (mode, board, player_id, score, game_id, destroys, exchanges, posted_at) "
                      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                      row);
            MoveBest(sql, mode, game.board, std::nullopt, replay.score);
        } else if (best[0].Int(0) < replay.score) {
            // Reached only by a strictly higher score. An equal one keeps the old row with its
            // earlier time, and so its place among ties.
            sql.Query("UPDATE bests SET score = $4, game_id = $5, destroys = $6, exchanges = $7, posted_at = $8 "
                      "WHERE mode = $1 AND board = $2 AND player_id = $3",
                      row);
            MoveBest(sql, mode, game.board, best[0].Int(0), replay.score);
        } else {
            // The stored best stands, and neither `bests` nor the counts change.
            result.best = best[0].Int(0);
        }
        // This ranks the score just posted, not the player's best, and comes after MoveBest so
        // that the counts are current. A player with a best of 1500 who posts 900 is beaten by
        // their own 1500, so the rank is 2 or lower down the board.
        result.rank = RankOf(sql, mode, game.board, replay.score);
        recorded = result;
    });
    return recorded;
}

// Ranks come from the rows alone, with no query of the counts: scores 900, 800, 800, 700 give 1,
// 2, 2, 4. This works only because the list starts at the top of the board.
std::vector<BoardRow> GamesStore::Top(game::GameMode mode, const std::string& board, int64_t count)
{
    std::vector<BoardRow> rows;
    database.Read([&](Sql& sql) {
        rows = ReadRows(sql.Query(std::string(RowColumns) + "ORDER BY b.score DESC, b.posted_at, b.player_id LIMIT $3",
                                  {ModeName(mode), board, count}));
    });
    // From the top, a row's rank is its place unless it ties the row above.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].rank = i > 0 && rows[i].score == rows[i - 1].score ? rows[i - 1].rank : static_cast<int64_t>(i + 1);
    return rows;
}

// The row and its rank are read in the same Read. Empty when the player has no best on this board.
std::optional<BoardRow> GamesStore::RowOf(game::GameMode mode, const std::string& board, int64_t player)
{
    std::optional<BoardRow> found;
    const std::string modeName = ModeName(mode);
    database.Read([&](Sql& sql) {
        for (const SqlRow& row : sql.Query(std::string(RowColumns) + "AND b.player_id = $3", {modeName, board, player})) {
            found = ReadRow(row);
            found->rank = RankOf(sql, modeName, board, found->score);
        }
    });
    return found;
}

// `row` must carry its rank, as one from RowOf does, since the other ranks are worked out from it.
// Each side takes ties first and then other scores until it has `each` rows or the board ends.
std::vector<BoardRow> GamesStore::Around(game::GameMode mode, const std::string& board, const BoardRow& row, int64_t each)
{
    std::vector<BoardRow> rows;
    const std::string modeName = ModeName(mode);
    database.Read([&](Sql& sql) {
        // Rows of the same score, posted before or after this one.
        auto tied = [&](const char* where, int64_t limit) {
            // The conditions passed in compare time and player id as a pair, the order the board
            // uses among ties. $3 is the score, $4 and $5 the pair, $6 the limit.
            return ReadRows(sql.Query(std::string(RowColumns) + "AND b.score = $3 AND " + where + " LIMIT $6",
                                      {modeName, board, row.score, row.postedAt, row.player, limit}));
        };
        // Rows of other scores, nearest first.
        auto beyond = [&](const char* where, int64_t limit) {
            return ReadRows(sql.Query(std::string(RowColumns) + where + " LIMIT $4", {modeName, board, row.score, limit}));
        };
        // Ordered backwards, so that LIMIT keeps the ties nearest to `row` and not those furthest
        // up.
        std::vector<BoardRow> above =
            tied("(b.posted_at, b.player_id) < ($4, $5) ORDER BY b.posted_at DESC, b.player_id DESC", each);
        if (static_cast<int64_t>(above.size()) < each) {
            // Lowest of the higher scores first, and the latest post first within a score, which
            // is the board's order read upwards. With `each` 3 and one tie above, this asks for 2
            // rows.
            std::vector<BoardRow> higher = beyond("AND b.score > $3 ORDER BY b.score, b.posted_at DESC, b.player_id DESC",
                                                  each - static_cast<int64_t>(above.size()));
            above.insert(above.end(), higher.begin(), higher.end());
        }
        // Below `row` the board's own order already puts the nearest first.
        std::vector<BoardRow> below = tied("(b.posted_at, b.player_id) > ($4, $5) ORDER BY b.posted_at, b.player_id", each);
        if (static_cast<int64_t>(below.size()) < each) {
            std::vector<BoardRow> lower = beyond("AND b.score < $3 ORDER BY b.score DESC, b.posted_at, b.player_id",
                                                 each - static_cast<int64_t>(below.size()));
            below.insert(below.end(), lower.begin(), lower.end());
        }
        // `above` was gathered from `row` upwards, so it is reversed to put the highest first, as
        // Rank expects.
        rows.assign(above.rbegin(), above.rend());
        rows.push_back(row);
        rows.insert(rows.end(), below.begin(), below.end());
        Rank(sql, modeName, board, rows, row);
    });
    return rows;
}

} // namespace server
