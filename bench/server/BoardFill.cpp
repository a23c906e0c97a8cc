/*
 * Builds the board's tables inside the database, each from the ones before: players, games, bests,
 * counts for each score, and buckets of those counts. Only the games statement draws scores; the
 * later ones read what it stored, so the tables agree and the statements must keep their order.
 * Tokens come last, as updates to player rows that already exist.
 */
#include "bench/server/BoardFill.h"

#include "server/GamesStore.h"
#include "server/Token.h"

namespace bench {

namespace {

// The numbers 1 to $1 as a table "n".
std::string Numbers(bool postgres)
{
    return postgres ? "SELECT n FROM generate_series(1, CAST($1 AS BIGINT)) AS n"
                    : "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < $1) SELECT n FROM c";
}

// SQL text for a whole number from 0 to 2999, drawn anew at each place it stands in a statement.
std::string Draw(bool postgres)
{
    return postgres ? "CAST(floor(random() * 3000) AS BIGINT)" : "(abs(random()) % 3000)";
}

} // namespace

std::vector<std::string> BoardFill::Fill(server::Database& database, bool postgres, int64_t players, int sampled)
{
    const std::string numbers = Numbers(postgres);
    // The division drops its remainder: draws of 1500 and 1000 give 10 * (1500000 / 500) = 30000,
    // and the highest score is 10 * (8994001 / 500) = 179880.
    const std::string score = "10 * (" + Draw(postgres) + " * " + Draw(postgres) + " / 500)";
    database.Write([&](server::Sql& sql) {
        sql.Query("INSERT INTO players (id, token_hash, name, created_at, games_issued, games_posted) "
                  "SELECT n, 'fill' || n, 'Player ' || (1000 + n % 9000), 0, 1, 1 FROM (" + numbers + ") AS numbers",
                  {players});
        sql.Query("INSERT INTO games (id, player_id, mode, board, seed, issued_at, posted_at, posted_wallet, intents, score, "
                  "turns, destroys, exchanges) SELECT n, n, 'number', 'all', n, 0, n % 86400, 500, 100, " + score +
                      ", 40, 0, 0 FROM (" + numbers + ") AS numbers",
                  {players});
        // Each player has exactly one game, so that game is the best and no grouping is needed.
        sql.Query("INSERT INTO bests (mode, board, player_id, score, game_id, destroys, exchanges, posted_at) "
                  "SELECT mode, board, player_id, score, id, destroys, exchanges, posted_at FROM games");
        sql.Query("INSERT INTO score_counts (mode, board, score, players) "
                  "SELECT mode, board, score, COUNT(*) FROM bests GROUP BY mode, board, score");
        sql.Query("INSERT INTO score_buckets (mode, board, bucket, players) SELECT mode, board, score / $1, SUM(players) "
                  "FROM score_counts GROUP BY mode, board, score / $1",
                  {server::GamesStore::BucketWidth});
    });
    std::vector<std::string> tokens;
    database.Write([&](server::Sql& sql) {
        for (int i = 0; i < sampled; ++i) {
            tokens.push_back(server::Token::New());
            // Ids are evenly spaced: 1000000 players and 1000 samples give 1, 1001, up to 999001.
            // `players` must be at least `sampled`, or the step is 0.
            sql.Query("UPDATE players SET token_hash = $1 WHERE id = $2",
                      {server::Token::Hash(tokens.back()), 1 + i * (players / sampled)});
        }
    });
    // Statistics for the query planners, as a database that grew by posts would have them.
    database.Write([](server::Sql& sql) { sql.Script("ANALYZE"); });
    return tokens;
}

} // namespace bench
