// Games played on the model by the auto player and posted whole: the server's own replay (MergeGame) decides
// their scores, whatever the body claims, refuses the logs that do not replay, and SQLite and PostgreSQL
// rank the same games alike.

#include <gtest/gtest.h>

#include "bench/server/AutoPlayer.h"
#include "game/board/MergeGame.h"
#include "server/GameLog.h"
#include "server/MergeGameReplay.h"
#include "tests/server/TestServer.h"

namespace server::tests {
namespace {

using bench::AutoPlayer;

struct Played {
    GameLog log;
    int score = 0;
};

// A whole game of the auto player on `seed`, its log and the score the game itself made.
Played PlayGame(game::GameMode mode, int64_t seed, int64_t wallet, uint64_t choices)
{
    Played played;
    played.log.wallet = wallet;
    played.log.intents = AutoPlayer::Play(mode, static_cast<uint64_t>(seed), static_cast<int>(wallet), AutoPlayer::Style::random,
                                          choices);
    played.score = game::MergeGame::Replay(mode, static_cast<uint64_t>(seed), static_cast<int>(wallet), played.log.intents).Score();
    return played;
}

class ReplayTest : public testing::TestWithParam<Backend> {
protected:
    TestServer server{GetParam(), MergeGameReplay::Replay};
};

TEST_P(ReplayTest, AGameLandsWithItsReplayedScoreAndEveryForgeryIsRefusedWithItsReason)
{
    const std::string ann = server.SignIn()["token"];
    const std::string bob = server.SignIn()["token"];
    const nlohmann::json issued = server.Start(ann, "number");
    const std::string path = "/api/v1/games/" + std::to_string(issued["game"].get<int64_t>());
    const Played played = PlayGame(game::GameMode::number, issued["seed"], 500, 1);
    ASSERT_GT(played.score, 0);
    nlohmann::json claimed = nlohmann::json::parse(played.log.Encode());
    claimed["score"] = played.score * 10 + 1000;

    GameLog unfinished = played.log;
    while (unfinished.intents.back().kind != game::IntentKind::Drop)
        unfinished.intents.pop_back();
    unfinished.intents.pop_back();
    std::string malformed = played.log.Encode();
    malformed.replace(malformed.find("\"drop\""), 6, "\"fall\"");

    const std::vector<std::tuple<const char*, std::string, std::string, int, const char*>> refusals = {
        {"a malformed log", malformed, ann, 400, "bad_log"},
        {"another player's seed", claimed.dump(), bob, 403, "not_your_game"},
        {"a game that does not end", unfinished.Encode(), ann, 422, "not_over"},
    };
    for (const auto& [what, body, token, status, code] : refusals) {
        const Answer answer = server.Send("POST", path, body, token);
        EXPECT_EQ(answer.status, status) << what;
        EXPECT_EQ(answer.Code(), code) << what;
    }

    const Answer landed = server.Send("POST", path, claimed.dump(), ann);
    ASSERT_EQ(landed.status, 200);
    EXPECT_EQ(landed.body["score"], played.score);
    const Answer reused = server.Send("POST", path, claimed.dump(), ann);
    EXPECT_EQ(reused.status, 409);
    EXPECT_EQ(reused.Code(), "already_posted");
    const nlohmann::json board = server.Board("number/all", ann).body;
    EXPECT_EQ(board["rows"][0]["score"], played.score);
    EXPECT_EQ(board["me"]["score"], played.score);
}

TEST_P(ReplayTest, IntentsTheRulesIgnoreReplayAsNoOps)
{
    const std::string token = server.SignIn()["token"];
    const nlohmann::json issued = server.Start(token, "domino");
    const Played played = PlayGame(game::GameMode::domino, issued["seed"], 0, 2);
    // A tool the coins do not cover, a tap with no tool picked, and a move against the wall (the auto player
    // has pushed the first piece to the left wall before its first move right or its drop).
    GameLog padded = played.log;
    padded.intents.insert(padded.intents.begin(), {game::Intent::Pick(game::ToolClass::DestroyBlock),
                                                   game::Intent::Destroy({3, 0}), game::Intent::Exchange({0, 0}, {1, 0})});
    const auto firstRightOrDrop = std::find_if(padded.intents.begin(), padded.intents.end(), [](const game::Intent& intent) {
        return intent == game::Intent::Move(1) || intent.kind == game::IntentKind::Drop;
    });
    padded.intents.insert(firstRightOrDrop, game::Intent::Move(-1));
    const Answer answer =
        server.Send("POST", "/api/v1/games/" + std::to_string(issued["game"].get<int64_t>()), padded.Encode(), token);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.body["score"], played.score);
}

INSTANTIATE_TEST_SUITE_P(Databases, ReplayTest, testing::Values(Backend::sqlite, Backend::postgres), BackendName);

// A board's answer less the player ids, which are each server's own.
nlohmann::json WithoutIds(nlohmann::json board)
{
    for (const char* list : {"rows", "around"})
        if (board.contains(list))
            for (nlohmann::json& row : board[list])
                row.erase("player");
    return board;
}

// The same posts, game for game, on a server of each kind.
TEST(ReplayBoardsTest, TheSameGamesGiveTheSameBoardsOnSqliteAndPostgres)
{
    TestServer sqlite(Backend::sqlite, MergeGameReplay::Replay);
    TestServer postgres(Backend::postgres, MergeGameReplay::Replay);
    std::vector<TestServer*> servers = {&sqlite, &postgres};
    std::vector<std::vector<std::string>> tokens(2);
    for (size_t s = 0; s < 2; ++s)
        for (int p = 0; p < 6; ++p) {
            tokens[s].push_back(servers[s]->SignIn()["token"]);
            servers[s]->Send("PUT", "/api/v1/players/me", nlohmann::json{{"name", "P" + std::to_string(p)}}.dump(), tokens[s].back());
        }
    for (int game = 0; game < 18; ++game) {
        const std::string mode = game % 3 ? "number" : "domino";
        const size_t player = static_cast<size_t>(game * 5 % 6);
        const int64_t seed = 1000 + game;
        for (size_t s = 0; s < 2; ++s) {
            TestServer& server = *servers[s];
            const int64_t id = server.Start(tokens[s][player], mode)["game"];
            // The same seed on both servers, so that the games are the same.
            (*server.database).Write([&](Sql& sql) { sql.Query("UPDATE games SET seed = $1 WHERE id = $2", {seed, id}); });
            const Played played = PlayGame(mode == "number" ? game::GameMode::number : game::GameMode::domino, seed, 500,
                                           static_cast<uint64_t>(game));
            ASSERT_EQ(server.Send("POST", "/api/v1/games/" + std::to_string(id), played.log.Encode(), tokens[s][player]).status,
                      200);
            server.now += game % 4 ? 0 : 1;
        }
    }
    for (const char* board : {"number/all?top=100", "domino/all?top=3&around=me"})
        for (size_t player = 0; player < 6; ++player) {
            const nlohmann::json fromSqlite = WithoutIds(sqlite.Board(board, tokens[0][player]).body);
            EXPECT_EQ(fromSqlite, WithoutIds(postgres.Board(board, tokens[1][player]).body)) << board << ", player " << player;
            EXPECT_FALSE(fromSqlite["rows"].empty());
        }
}

} // namespace
} // namespace server::tests
