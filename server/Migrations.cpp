#include "server/Migrations.h"

#include <ctime>
#include <vector>

namespace server {

namespace {

struct Step {
    int number;
    const char* statements;
};

// Each step once written stays as it is: a database that took it is never asked to take it again.
// A board is "all" (all time) or a UTC day, "2026-11-01", for the daily challenge of that day.
const std::vector<Step> Steps = {
    {1, R"(
CREATE TABLE players (
    id BIGINT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    games_issued BIGINT NOT NULL DEFAULT 0,
    games_posted BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE dailies (
    mode TEXT NOT NULL,
    day TEXT NOT NULL,
    seed BIGINT NOT NULL,
    wallet BIGINT NOT NULL,
    PRIMARY KEY (mode, day)
);
CREATE TABLE games (
    id BIGINT PRIMARY KEY,
    player_id BIGINT NOT NULL REFERENCES players (id),
    mode TEXT NOT NULL,
    board TEXT NOT NULL,
    seed BIGINT NOT NULL,
    wallet BIGINT,
    issued_at BIGINT NOT NULL,
    posted_at BIGINT,
    posted_wallet BIGINT,
    intents BIGINT,
    score BIGINT,
    turns BIGINT,
    destroys BIGINT,
    exchanges BIGINT
);
CREATE INDEX games_by_player ON games (player_id, mode, board);
CREATE TABLE bests (
    mode TEXT NOT NULL,
    board TEXT NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players (id),
    score BIGINT NOT NULL,
    game_id BIGINT NOT NULL REFERENCES games (id),
    destroys BIGINT NOT NULL,
    exchanges BIGINT NOT NULL,
    posted_at BIGINT NOT NULL,
    PRIMARY KEY (mode, board, player_id)
);
CREATE INDEX bests_in_order ON bests (mode, board, score DESC, posted_at, player_id);
CREATE TABLE score_counts (
    mode TEXT NOT NULL,
    board TEXT NOT NULL,
    score BIGINT NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (mode, board, score)
);
CREATE TABLE score_buckets (
    mode TEXT NOT NULL,
    board TEXT NOT NULL,
    bucket BIGINT NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (mode, board, bucket)
);
)"},
};

int Taken(Database& database)
{
    int latest = 0;
    database.Read([&](Sql& sql) { latest = static_cast<int>(sql.Query("SELECT MAX(number) FROM schema_migrations")[0].Int(0)); });
    return latest;
}

} // namespace

void Migrations::Apply(Database& database)
{
    database.Write([](Sql& sql) {
        sql.Script("CREATE TABLE IF NOT EXISTS schema_migrations (number BIGINT PRIMARY KEY, applied_at BIGINT NOT NULL)");
    });
    for (const Step& step : Steps) {
        if (Taken(database) >= step.number)
            continue;
        try {
            database.Write([&](Sql& sql) {
                sql.Script(step.statements);
                sql.Query("INSERT INTO schema_migrations (number, applied_at) VALUES ($1, $2)",
                          {int64_t{step.number}, static_cast<int64_t>(std::time(nullptr))});
            });
        } catch (const SqlError&) {
            // Another server starting on the same database may have taken the step meanwhile.
            if (Taken(database) < step.number)
                throw;
        }
    }
}

int Migrations::Latest()
{
    return Steps.back().number;
}

} // namespace server
