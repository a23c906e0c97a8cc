// The games service's requests and refusals, through HTTP, on SQLite and on PostgreSQL, with a stand-in
// for the game's rules (FakeReplay): what is tested here is the service around the replay.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <thread>

#include "server/GameLog.h"
#include "server/Token.h"
#include "tests/server/FakeReplay.h"
#include "tests/server/TestServer.h"

namespace server::tests {
namespace {

// Each test gets a server of its own on the backend under test, so players, games and the clock
// don't carry over. Player signs in, Play starts a game and posts a log for it, and Rows turns a
// board into short lines that compare easily. Tests move time by adding seconds to server.now.
class ApiTest : public testing::TestWithParam<Backend> {
protected:
    TestServer server{GetParam(), FakeReplay};

    // A new player named `name`; their token.
    std::string Player(const std::string& name = "")
    {
        const std::string token = server.SignIn()["token"];
        // Without a name the player keeps the one the server made up at sign-in.
        if (!name.empty()) {
            EXPECT_EQ(server.Send("PUT", "/api/v1/players/me", nlohmann::json{{"name", name}}.dump(), token).status, 200);
        }
        return token;
    }
    // Plays and posts a game of the stand-in that scores `score`; the answer.
    Answer Play(const std::string& token, int64_t score, const std::string& mode = "number", const std::string& board = "all")
    {
        const nlohmann::json game = server.Start(token, mode, board);
        // A daily game comes with a wallet that the log must repeat, while the others answer null
        // and leave the choice to the player, here 500.
        return server.Post("/api/v1/games/" + std::to_string(game["game"].get<int64_t>()),
                           FakeLog(score, game["wallet"].is_null() ? 500 : game["wallet"].get<int64_t>()), token);
    }
    // The board's rows as "rank name score" lines.
    std::vector<std::string> Rows(const nlohmann::json& rows)
    {
        std::vector<std::string> lines;
        for (const nlohmann::json& row : rows)
            lines.push_back(std::to_string(row["rank"].get<int64_t>()) + " " + row["name"].get<std::string>() + " " +
                            std::to_string(row["score"].get<int64_t>()));
        return lines;
    }
};

TEST_P(ApiTest, SignInMakesAnAnonymousPlayerWhoseTokenIsKeptOnlyAsItsHash)
{
    const nlohmann::json first = server.SignIn();
    const nlohmann::json second = server.SignIn();
    const std::string token = first["token"];
    EXPECT_TRUE(Token::WellFormed(token));
    EXPECT_NE(token, second["token"].get<std::string>());
    EXPECT_NE(first["id"], second["id"]);
    const std::string name = first["name"];
    // "Player " is 7 characters, so 4 remain, and the search from position 7 finds nothing but
    // digits in them.
    EXPECT_EQ(name.size(), 11u);
    EXPECT_EQ(name.substr(0, 7), "Player ");
    EXPECT_EQ(name.find_first_not_of("0123456789", 7), std::string::npos) << name;

    std::vector<std::string> cells;
    (*server.database).Read([&](Sql& sql) {
        // Reads these columns of both players as text, so the checks below see what is really
        // stored.
        for (const SqlRow& row : sql.Query("SELECT id, token_hash, name, created_at FROM players"))
            for (size_t column = 0; column < 4; ++column)
                cells.push_back(row.Text(column));
    });
    // Exactly one match: the hash is stored for the first player, and the second has a different
    // one.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), Token::Hash(token)), 1);
    // A search inside each cell also finds a token stored as part of a longer text.
    for (const std::string& cell : cells)
        EXPECT_EQ(cell.find(token), std::string::npos) << cell;
}

TEST_P(ApiTest, ATokenIsTakenOnlyFromTheAuthorizationHeaderAndOnlyWhenTheServerGaveIt)
{
    const std::string token = Player();
    struct Case {
        const char* what;
        httplib::Headers headers;
        std::string query;
        const char* code;
    };
    // Without the header the answer is no_token, even with a good token in the query. A header
    // that is there but can't be used gives bad_token. Both are status 401.
    const std::vector<Case> cases = {
        {"no header", {}, "", "no_token"},
        {"the token in the query instead", {}, "?token=" + token, "no_token"},
        {"another scheme", {{"Authorization", "Basic " + token}}, "", "bad_token"},
        {"not a token's form", {{"Authorization", "Bearer 1234"}}, "", "bad_token"},
        {"a token no one was given", {{"Authorization", "Bearer " + std::string(32, 'a')}}, "", "bad_token"},
    };
    for (const Case& test : cases) {
        httplib::Result result = server.client->Post(("/api/v1/games" + test.query).c_str(), test.headers,
                                                     R"({"mode": "number", "board": "all"})", "application/json");
        // An httplib result is empty when no answer came, so this has to stop the test before the
        // result is read.
        ASSERT_TRUE(result) << test.what;
        EXPECT_EQ(result->status, 401) << test.what;
        EXPECT_EQ(nlohmann::json::parse(result->body)["code"], test.code) << test.what;
    }
    // The scheme's name counts in either case, so "bearer" works as well as "Bearer".
    httplib::Result lowerCase = server.client->Post("/api/v1/games", {{"Authorization", "bearer " + token}},
                                                    R"({"mode": "number", "board": "all"})", "application/json");
    EXPECT_EQ(lowerCase->status, 200);
}

TEST_P(ApiTest, ANameIsOneToSixteenLettersDigitsAndSpacesAndShowsOnTheBoard)
{
    const std::string token = Player();
    // "Sixteen letters1" is exactly 16 characters with its space, the longest allowed. Being the
    // last good name, it is also the one the board must show at the end.
    for (const std::string good : {"Ann", "Zed 42", "a", "Sixteen letters1"}) {
        const Answer answer = server.Send("PUT", "/api/v1/players/me", nlohmann::json{{"name", good}}.dump(), token);
        EXPECT_EQ(answer.status, 200) << good;
        EXPECT_EQ(answer.body["name"], good);
    }
    // "Seventeen letters" is 17, one too many. The others are empty, only spaces, or hold
    // something else than plain letters, digits and spaces: markup, punctuation, a letter outside
    // ASCII, a line break, a tab.
    for (const std::string bad : {"", "Seventeen letters", "<b>Ann</b>", "Ann!", "   ", "Zo\xc3\xab", "a\nb", "a\tb"}) {
        const Answer answer = server.Send("PUT", "/api/v1/players/me", nlohmann::json{{"name", bad}}.dump(), token);
        EXPECT_EQ(answer.status, 400) << bad;
        EXPECT_EQ(answer.Code(), "bad_name") << bad;
        EXPECT_FALSE(answer.body["error"].get<std::string>().empty());
    }
    // JSON with a name of the wrong type is a bad name, whereas a body that doesn't parse at all
    // is bad_json.
    EXPECT_EQ(server.Send("PUT", "/api/v1/players/me", R"({"name": 5})", token).Code(), "bad_name");
    EXPECT_EQ(server.Send("PUT", "/api/v1/players/me", "name=Ann", token).Code(), "bad_json");

    ASSERT_EQ(Play(token, 50).status, 200);
    // The refused names after it have left the last good name in place.
    EXPECT_EQ(Rows(server.Board("number/all").body["rows"]), std::vector<std::string>{"1 Sixteen letters1 50"});
}

TEST_P(ApiTest, EachGameHasASeedOfItsOwnAndTheDailyOneSeedForEveryoneADay)
{
    const std::string ann = Player();
    const std::string bob = Player();
    std::set<int64_t> seeds;
    for (int i = 0; i < 5; ++i) {
        const nlohmann::json game = server.Start(ann);
        EXPECT_TRUE(game["wallet"].is_null());
        seeds.insert(game["seed"].get<int64_t>());
    }
    // A set drops duplicates, so five entries mean that no seed came twice.
    EXPECT_EQ(seeds.size(), 5u);

    const nlohmann::json annDaily = server.Start(ann, "domino", "daily");
    const nlohmann::json bobDaily = server.Start(bob, "domino", "daily");
    // Both players get the same pieces but each has a game id of their own, so one player's post
    // doesn't use up the other's daily.
    EXPECT_EQ(annDaily["seed"], bobDaily["seed"]);
    EXPECT_NE(annDaily["game"], bobDaily["game"]);
    EXPECT_EQ(annDaily["wallet"], GamesApi::DailyWallet);
    EXPECT_EQ(annDaily["day"], "2026-11-01");
    // The daily seed depends on the mode too: number and domino differ on the same day.
    EXPECT_NE(server.Start(ann, "number", "daily")["seed"], annDaily["seed"]);
    // Asked again before it is posted: the same game.
    EXPECT_EQ(server.Start(ann, "domino", "daily")["game"], annDaily["game"]);

    ASSERT_EQ(server.Post("/api/v1/games/" + std::to_string(annDaily["game"].get<int64_t>()), FakeLog(30), ann).status, 200);
    // Once the daily is posted, asking for it again is refused with 409 instead of giving a second
    // try.
    const Answer again = server.Post("/api/v1/games", {{"mode", "domino"}, {"board", "daily"}}, ann);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.Code(), "daily_played");

    // One day in seconds, which moves the server's date from 2026-11-01 to 2026-11-02.
    server.now += 24 * 3600;
    const nlohmann::json tomorrow = server.Start(ann, "domino", "daily");
    EXPECT_EQ(tomorrow["day"], "2026-11-02");
    EXPECT_NE(tomorrow["seed"], annDaily["seed"]);
    // Bob never posted yesterday's daily, and still gets today's seed, not his open game from the
    // day before.
    EXPECT_EQ(server.Start(bob, "domino", "daily")["seed"], tomorrow["seed"]);

    // An unknown mode, a missing mode, an unknown board, and a body that is JSON but a list
    // instead of an object.
    for (const nlohmann::json& bad : {nlohmann::json{{"mode", "tetris"}, {"board", "all"}}, nlohmann::json{{"board", "all"}},
                                      nlohmann::json{{"mode", "number"}, {"board", "weekly"}}, nlohmann::json::array()}) {
        const Answer answer = server.Post("/api/v1/games", bad, ann);
        EXPECT_EQ(answer.status, 400) << bad.dump();
    }
}

TEST_P(ApiTest, APostedGameIsRefusedWithItsReason)
{
    const std::string ann = Player("Ann");
    const std::string bob = Player("Bob");
    const nlohmann::json game = server.Start(ann);
    const std::string path = "/api/v1/games/" + std::to_string(game["game"].get<int64_t>());
    const nlohmann::json daily = server.Start(ann, "number", "daily");
    const std::string dailyPath = "/api/v1/games/" + std::to_string(daily["game"].get<int64_t>());
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string token;
        int status;
        const char* code;
    };
    // Status 400 is for a body that can't be taken as a log, 422 for a readable log that doesn't
    // end the game or has the wrong wallet, 403 for a game of someone else, and 404 for an id that
    // names no game. The case with wallet 5000 goes to the daily path, because only there does the
    // server set the amount.
    const std::vector<Case> cases = {
        {"not JSON", path, "drop drop", ann, 400, "bad_json"},
        {"no intents", path, R"({"wallet": 500})", ann, 400, "bad_log"},
        {"intents not a list", path, R"({"wallet": 500, "intents": "drop"})", ann, 400, "bad_log"},
        {"an intent the game does not know", path, R"({"wallet": 500, "intents": ["drop", "jump"]})", ann, 400, "bad_log"},
        {"a cell off the board", path, R"({"wallet": 500, "intents": ["destroy 7 0", "drop"]})", ann, 400, "bad_log"},
        {"an intent that is not a text", path, R"({"wallet": 500, "intents": [3]})", ann, 400, "bad_log"},
        {"no wallet", path, R"({"intents": ["drop"]})", ann, 400, "bad_wallet"},
        {"a wallet below zero", path, R"({"wallet": -1, "intents": ["drop"]})", ann, 400, "bad_wallet"},
        {"a wallet not whole", path, R"({"wallet": 1.5, "intents": ["drop"]})", ann, 400, "bad_wallet"},
        {"a game that does not end", path, R"({"wallet": 500, "intents": ["drop", "left"]})", ann, 422, "not_over"},
        {"an empty log", path, R"({"wallet": 500, "intents": []})", ann, 422, "not_over"},
        {"another player's seed", path, FakeLog(20).dump(), bob, 403, "not_your_game"},
        {"a seed the server never gave", "/api/v1/games/12345", FakeLog(20).dump(), ann, 404, "unknown_game"},
        {"a game id that is no number", "/api/v1/games/x1", FakeLog(20).dump(), ann, 404, "unknown_game"},
        {"a daily game with its own wallet", dailyPath, FakeLog(20, 5000).dump(), ann, 422, "wrong_wallet"},
    };
    // Most cases aim at the same game, so it must still be open after all of them for the good
    // post below to succeed.
    for (const Case& test : cases) {
        const Answer answer = server.Send("POST", test.path, test.body, test.token);
        EXPECT_EQ(answer.status, test.status) << test.what;
        EXPECT_EQ(answer.Code(), test.code) << test.what;
        EXPECT_TRUE(answer.body["error"].is_string()) << test.what;
    }
    // None of them used the seed up.
    const Answer posted = server.Post(path, FakeLog(20), ann);
    EXPECT_EQ(posted.status, 200);
    // The second log would score more, but a game counts once: the board keeps 20.
    const Answer reused = server.Post(path, FakeLog(40), ann);
    EXPECT_EQ(reused.status, 409);
    EXPECT_EQ(reused.Code(), "already_posted");
    EXPECT_EQ(Rows(server.Board("number/all").body["rows"]), std::vector<std::string>{"1 Ann 20"});
}

TEST_P(ApiTest, ABodyOverItsCapIsRefusedBeforeItIsRead)
{
    const std::string token = Player();
    const std::string path = "/api/v1/games/" + std::to_string(server.Start(token)["game"].get<int64_t>());
    nlohmann::json many = FakeLog(10 * static_cast<int64_t>(GameLog::MaxIntents + 1));
    const Answer tooMany = server.Send("POST", path, many.dump(), token);
    EXPECT_EQ(tooMany.status, 413);
    EXPECT_EQ(tooMany.Code(), "too_many_intents");
    // The list holds only MaxBody spaces and no intent, so with the JSON around them the body
    // passes the byte cap while the count of intents is zero.
    const std::string huge = R"({"wallet": 500, "intents": [)" + std::string(GamesServer::MaxBody, ' ') + "]}";
    const Answer tooLarge = server.Send("POST", path, huge, token);
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(tooLarge.Code(), "too_large");
    // Neither refusal has used the game up.
    EXPECT_EQ(server.Post(path, FakeLog(10), token).status, 200);
}

TEST_P(ApiTest, AClaimedScoreIsNeverRead)
{
    const std::string token = Player("Ann");
    const nlohmann::json game = server.Start(token);
    nlohmann::json log = FakeLog(30);
    // The extra field doesn't get the log refused. It is passed over, and the answer and the board
    // show the 30 of the replay.
    log["score"] = 999999;
    const Answer answer = server.Post("/api/v1/games/" + std::to_string(game["game"].get<int64_t>()), log, token);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["score"], 30);
    EXPECT_EQ(Rows(server.Board("number/all").body["rows"]), std::vector<std::string>{"1 Ann 30"});
}

TEST_P(ApiTest, ABoardRanksEachPlayersBestWithEqualScoresSharingARank)
{
    const std::string ann = Player("Ann"), bob = Player("Bob"), cat = Player("Cat"), dan = Player("Dan"), eve = Player("Eve");
    EXPECT_EQ(Play(ann, 50).body["rank"], 1);
    EXPECT_EQ(Play(bob, 40).body["rank"], 2);
    // Cat reaches 40 ten seconds after Bob. They share rank 2, and the rows below list Bob first.
    server.now += 10;
    Play(cat, 40);
    Play(dan, 20);
    // A lower game later leaves Ann's best; a higher one replaces Dan's.
    const Answer lower = Play(ann, 10);
    EXPECT_EQ(lower.body["score"], 10);
    EXPECT_EQ(lower.body["best"], 50);
    // The rank belongs to the score just posted, not to the player's best: four bests, 50, 40, 40
    // and 20, are above 10, and Ann's own is one of them.
    EXPECT_EQ(lower.body["rank"], 5);
    // Dan's best goes from 20 to 30, which still has 50, 40 and 40 above it, hence rank 4.
    EXPECT_EQ(Play(dan, 30).body["rank"], 4);
    Play(eve, 10, "domino");

    const Answer board = server.Board("number/all?top=100", dan);
    // Two players share rank 2, so rank 3 is skipped and Dan is fourth. Eve is missing because she
    // played domino only.
    EXPECT_EQ(Rows(board.body["rows"]), (std::vector<std::string>{"1 Ann 50", "2 Bob 40", "2 Cat 40", "4 Dan 30"}));
    EXPECT_EQ(board.body["me"], (nlohmann::json{{"rank", 4}, {"score", 30}}));
    // `top` counts rows, not ranks: Cat is cut off although she shares rank 2 with Bob.
    EXPECT_EQ(Rows(server.Board("number/all?top=2").body["rows"]), (std::vector<std::string>{"1 Ann 50", "2 Bob 40"}));
    EXPECT_TRUE(server.Board("number/all", eve).body["me"].is_null());
    EXPECT_EQ(Rows(server.Board("domino/all").body["rows"]), std::vector<std::string>{"1 Eve 10"});
    // A board without scores answers an empty list, not null.
    EXPECT_EQ(server.Board("domino/daily").body["rows"], nlohmann::json::array());
}

TEST_P(ApiTest, RanksAreTheCountOfBetterBestsAfterManyPostsAcrossScoreBuckets)
{
    // Scores of up to five buckets, many equal, so that bests move within a bucket and between them.
    std::mt19937 random(11);
    std::vector<std::string> tokens;
    // The test's own copy of each player's best, with -1 for no game yet. As real scores are above
    // that, such a player is never counted as better than someone.
    std::vector<int64_t> best;
    for (int i = 0; i < 10; ++i) {
        tokens.push_back(Player("P" + std::to_string(i)));
        best.push_back(-1);
    }
    for (int post = 0; post < 40; ++post) {
        const size_t player = random() % tokens.size();
        // Gives 10 to 500 in steps of 10, or ten times that, up to 5000. The two ranges overlap,
        // which makes equal scores likely.
        const int64_t score = 10 * static_cast<int64_t>(1 + random() % 50) * (random() % 2 ? 10 : 1);
        ASSERT_EQ(Play(tokens[player], score).status, 200);
        best[player] = std::max(best[player], score);
        // One post can shift the ranks of others, so after each post the whole list is compared,
        // not just the player who posted.
        for (size_t i = 0; i < tokens.size(); ++i) {
            const nlohmann::json me = server.Board("number/all", tokens[i]).body["me"];
            if (best[i] < 0) {
                EXPECT_TRUE(me.is_null());
                continue;
            }
            // Only strictly better bests count, so equals share a rank: bests of 500, 500 and 100
            // give ranks 1, 1 and 3.
            const int64_t better = std::count_if(best.begin(), best.end(), [&](int64_t other) { return other > best[i]; });
            EXPECT_EQ(me, (nlohmann::json{{"rank", 1 + better}, {"score", best[i]}})) << "post " << post << ", player " << i;
        }
    }
}

TEST_P(ApiTest, AroundMeShowsThePlayersRowWithTheRowsOnEachSideAndTheirRanks)
{
    // Twelve players, scores 120, 110, 100, 100, 90, ... (two share 100).
    std::vector<std::string> tokens;
    for (int i = 0; i < 12; ++i) {
        tokens.push_back(Player("P" + std::to_string(i)));
        // P3 is set to 100 by hand to tie with P2. From P4 on the index is moved back by one, so
        // P4 gets 120 - 30 = 90 and P11 gets 120 - 100 = 20.
        Play(tokens.back(), i == 3 ? 100 : 120 - 10 * (i > 3 ? i - 1 : i));
        // Gives the tied P2 and P3 different times. P2, the earlier, is listed first.
        server.now += 1;
    }
    const Answer board = server.Board("number/all?top=1&around=me", tokens[5]);
    // Five bests, 120, 110, 100, 100 and 90, are above 80, which makes rank 6.
    EXPECT_EQ(board.body["me"], (nlohmann::json{{"rank", 6}, {"score", 80}}));
    // Up to three rows on each side of the player's own, seven in all here. top=1 limits only the
    // main rows, and the tied rows keep their shared rank 3.
    EXPECT_EQ(Rows(board.body["around"]),
              (std::vector<std::string>{"3 P2 100", "3 P3 100", "5 P4 90", "6 P5 80", "7 P6 70", "8 P7 60", "9 P8 50"}));
    // At either end of the board the missing side is left out, not made up for by more rows on the
    // other: three neighbours and the player's own row.
    EXPECT_EQ(Rows(server.Board("number/all?around=me", tokens[0]).body["around"]),
              (std::vector<std::string>{"1 P0 120", "2 P1 110", "3 P2 100", "3 P3 100"}));
    EXPECT_EQ(Rows(server.Board("number/all?around=me", tokens[11]).body["around"]),
              (std::vector<std::string>{"9 P8 50", "10 P9 40", "11 P10 30", "12 P11 20"}));
    const std::string newcomer = Player();
    // A player without a score has no place to look around, which is an empty list and no error.
    EXPECT_EQ(server.Board("number/all?around=me", newcomer).body["around"], nlohmann::json::array());
    // Without a token there is no telling who "me" is, so a board that is otherwise open to read
    // asks for one.
    EXPECT_EQ(server.Board("number/all?around=me").Code(), "no_token");
}

TEST_P(ApiTest, ABoardQueryOutsideItsBoundsIsRefused)
{
    struct Case {
        const char* query;
        int status;
        const char* code;
    };
    // `top` runs from 1 to 100, and the values just outside are refused, not clamped. A bad
    // parameter is 400, while a mode or board that doesn't exist is 404.
    for (const Case& test : {Case{"number/all?top=0", 400, "bad_top"}, Case{"number/all?top=101", 400, "bad_top"},
                             Case{"number/all?top=ten", 400, "bad_top"}, Case{"number/all?around=you", 400, "bad_around"},
                             Case{"tetris/all", 404, "unknown_board"}, Case{"number/weekly", 404, "unknown_board"}}) {
        const Answer answer = server.Board(test.query);
        EXPECT_EQ(answer.status, test.status) << test.query;
        EXPECT_EQ(answer.Code(), test.code) << test.query;
    }
    EXPECT_EQ(server.Send("GET", "/api/v1/nothing").Code(), "not_found");
    EXPECT_EQ(server.Send("DELETE", "/api/v1/players").status, 404);
}

TEST_P(ApiTest, TheDailyBoardIsTodaysAndApartFromTheAllTimeBoard)
{
    const std::string ann = Player("Ann");
    const std::string bob = Player("Bob");
    Play(ann, 70, "number", "daily");
    Play(bob, 20, "number", "all");
    EXPECT_EQ(Rows(server.Board("number/daily").body["rows"]), std::vector<std::string>{"1 Ann 70"});
    EXPECT_EQ(Rows(server.Board("number/all").body["rows"]), std::vector<std::string>{"1 Bob 20"});
    EXPECT_EQ(server.Board("number/daily").body["day"], "2026-11-01");
    // Moving the clock is enough to empty the daily board, since it shows the scores of the
    // current day.
    server.now += 24 * 3600;
    EXPECT_EQ(server.Board("number/daily").body["rows"], nlohmann::json::array());
}

TEST_P(ApiTest, ARowShowsTheToolsItsGameBought)
{
    const std::string token = Player("Ann");
    const nlohmann::json game = server.Start(token);
    // Written by hand to mix the tools: two destroys and one exchange must be counted by kind, and
    // the drop is not a tool.
    const nlohmann::json log = {{"wallet", 500}, {"intents", {"destroy 0 0", "exchange 1 0 2 0", "destroy 3 1", "drop"}}};
    ASSERT_EQ(server.Post("/api/v1/games/" + std::to_string(game["game"].get<int64_t>()), log, token).status, 200);
    EXPECT_EQ(server.Board("number/all").body["rows"][0]["tools"], (nlohmann::json{{"destroy", 2}, {"exchange", 1}}));
}

TEST_P(ApiTest, OneGamePostedTwiceAtOnceLandsOnce)
{
    const std::string token = Player("Ann");
    for (int round = 0; round < 5; ++round) {
        const std::string path = "/api/v1/games/" + std::to_string(server.Start(token)["game"].get<int64_t>());
        // Sized before the threads start and not changed after, so each thread can write its own
        // element through the reference without a lock.
        std::vector<int> statuses(6);
        std::vector<std::thread> posts;
        for (int& status : statuses)
            posts.emplace_back([&, path] {
                // A client for each thread lets the six posts reach the server side by side
                // instead of queueing on one connection.
                httplib::Client client("127.0.0.1", server.port);
                status = client.Post(path.c_str(), {{"Authorization", "Bearer " + token}}, FakeLog(10 * (round + 1)).dump(),
                                     "application/json")
                             ->status;
            });
        // The threads write into `statuses` and read `token` and `round` by reference, so they
        // must end before the counts are taken and the round moves on.
        for (std::thread& post : posts)
            post.join();
        // One post wins, whichever it is, and the other five get the refusal for a game already
        // posted.
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), 5);
    }
    int64_t posted = 0;
    (*server.database).Read([&](Sql& sql) { posted = sql.Query("SELECT games_posted FROM players")[0].Int(0); });
    // Thirty posts were sent for five games. The player's count must rise once a game, so a losing
    // post may not leave a half-done change behind.
    EXPECT_EQ(posted, 5);
}

// Stands outside ApiTest because it cuts connections to a database server, and so runs on
// PostgreSQL only.
TEST(StorageLostTest, RequestsWhileTheDatabaseIsGoneAreRefusedAndTheServerCarriesOnAfter)
{
    TestServer server(Backend::postgres, FakeReplay);
    const std::string token = server.SignIn()["token"];
    server.database.DropConnections();
    // Each of the pool's connections finds itself cut once, answers 503, and connects again.
    int refused = 0;
    Answer answer;
    // Asks until a board comes back, at most 20 times, so a server that doesn't recover fails the
    // test instead of hanging it.
    for (int i = 0; i < 20 && answer.status != 200; ++i) {
        answer = server.Board("number/all", token);
        if (answer.status == 503) {
            EXPECT_EQ(answer.Code(), "storage_unavailable");
            ++refused;
        }
    }
    // At least one refusal shows that the cut was really felt. Without it, the 200 below would say
    // nothing about recovery.
    EXPECT_GE(refused, 1);
    EXPECT_EQ(answer.status, 200);
    // Starting a game has to store something, so this shows that writing works again as well as
    // reading.
    EXPECT_EQ(server.Start(token).count("seed"), 1u);
}

// Runs each ApiTest once per backend, so the two databases are held to the same answers.
INSTANTIATE_TEST_SUITE_P(Databases, ApiTest, testing::Values(Backend::sqlite, Backend::postgres), BackendName);

} // namespace
} // namespace server::tests
