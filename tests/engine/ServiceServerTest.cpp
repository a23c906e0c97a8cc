// The games server's client: signing in once, seeds in hand that never make a game wait, posts that wait in the
// data directory while there is no network and go when the server answers, refusals said on the screen, the
// server's board with its names cleaned, and answers of the wrong shape taken for none.

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/services/GamesServerFile.h"
#include "engine/services/ServerAddress.h"
#include "engine/services/ServerGamesService.h"
#include "engine/storage/Files.h"
#include "tests/engine/FakeHttpClient.h"
#include "tests/engine/ServiceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using GameSeed = GamesService::GameSeed;
using GameLog = GamesService::GameLog;

constexpr const char* Address = "http://127.0.0.1:8080";
constexpr const char* Token = "0123456789abcdef0123456789abcdef";
constexpr const char* Player = R"({"id": 3120553474925681, "token": "0123456789abcdef0123456789abcdef", "name": "Ann"})";

std::string SeedAnswer(int64_t game, int64_t seed, const std::string& board = "all", const std::string& day = "2027-01-05")
{
    if (board == "daily")
        return R"({"game": )" + std::to_string(game) + R"(, "seed": )" + std::to_string(seed) +
               R"(, "wallet": 500, "day": ")" + day + R"("})";
    return R"({"game": )" + std::to_string(game) + R"(, "seed": )" + std::to_string(seed) + R"(, "wallet": null, "day": null})";
}

class ServiceServerTest : public tests::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        NextRun();
    }
    void TearDown() override
    {
        games.reset();
        ServiceFixture::TearDown();
    }

    // What a new run of the app finds: a new client over the same data directory, its server answering afresh.
    void NextRun()
    {
        games.reset();
        server = std::make_shared<tests::FakeHttpClient::Log>();
        games = std::make_unique<ServerGamesService>(Address, std::make_unique<tests::FakeHttpClient>(server));
        games->today = [this] { return day; };
    }

    // Signs in; answers the sign-in as the server does when ANSWER is given.
    std::optional<std::pair<bool, std::string>> SignIn(std::optional<std::string> answer = Player)
    {
        std::optional<std::pair<bool, std::string>> outcome;
        games->SignIn([&](bool success, const std::string& message) { outcome = {success, message}; });
        if (answer) {
            EXPECT_EQ(Next().path, "/api/v1/players");
            tests::Answer(*server, 200, *answer);
        }
        Frames(1);
        return outcome;
    }

    // Gives the four seeds the client asks for after signing in: each mode's next game and the day's.
    void GiveSeeds()
    {
        for (int i = 1; i <= 4; ++i) {
            const HttpRequest request = Next();
            ASSERT_EQ(request.path, "/api/v1/games");
            const std::string board = request.body.find("daily") != std::string::npos ? "daily" : "all";
            tests::Answer(*server, 200, SeedAnswer(100 + i, 5000 + i, board, day));
            Frames(1);
        }
        ASSERT_THAT(server->waiting, IsEmpty());
    }

    void SignInWithSeeds()
    {
        ASSERT_EQ(SignIn(), std::make_optional(std::make_pair(true, std::string("signed in as Ann"))));
        GiveSeeds();
    }

    // The oldest request waiting.
    const HttpRequest& Next()
    {
        static const HttpRequest none{"NONE", "", "", ""};
        EXPECT_FALSE(server->waiting.empty());
        return server->waiting.empty() ? none : server->waiting.front().request;
    }

    // A finished game's log, from the seed the client handed out.
    GameLog Finished(const GameSeed& seed, int64_t score = 1840)
    {
        return GameLog{seed, 500, {"right", "turn", "drop"}, score};
    }

    // The text in COLUMN ("Place", "Name", "Amount") of the screen's row ROW.
    std::string RowText(int row, const std::string& column)
    {
        GameObject* band = Find("ServiceRow" + std::to_string(row));
        if (band)
            for (Transform* child : band->transform().children())
                if (child->gameObject().name == column)
                    return child->gameObject().GetComponent<UIText>()->text;
        return "<none>";
    }

    std::string FileText() { return Files::ReadText(temp / GamesServerFile::FileName).value_or(""); }

    // Every line the client logged, as one text.
    static std::string LogText()
    {
        std::string text;
        for (const std::string& line : Debug::Lines())
            text += line + "\n";
        return text;
    }

    std::string day = "2027-01-05";
    std::shared_ptr<tests::FakeHttpClient::Log> server;
    std::unique_ptr<ServerGamesService> games;
};

TEST_F(ServiceServerTest, SignsInOnceAndKeepsItsTokenOnlyInTheDataDirectory)
{
    ASSERT_EQ(SignIn(), std::make_optional(std::make_pair(true, std::string("signed in as Ann"))));
    EXPECT_TRUE(games->IsSignedIn());
    EXPECT_EQ(games->LocalPlayerName(), "Ann");
    EXPECT_EQ(games->LocalPlayerId(), "3120553474925681");
    EXPECT_THAT(FileText(), HasSubstr(Token));
    // From now on the token goes in the Authorization header, never in a path or a log.
    GiveSeeds();
    for (const HttpRequest& request : server->all) {
        EXPECT_THAT(request.path, Not(HasSubstr(Token)));
        EXPECT_EQ(request.token, request.path == "/api/v1/players" ? "" : Token) << request.path;
    }
    EXPECT_THAT(LogText(), Not(HasSubstr(Token)));

    // The next run is signed in at once, without asking the server.
    NextRun();
    ASSERT_EQ(SignIn(std::nullopt), std::make_optional(std::make_pair(true, std::string("signed in as Ann"))));
    EXPECT_THAT(server->all, IsEmpty());
}

TEST_F(ServiceServerTest, AnAnswerOfTheWrongShapeSignsNoOneIn)
{
    for (const char* answer : {"", "[]", "{}", R"({"id": 0, "token": "0123456789abcdef0123456789abcdef", "name": "Ann"})",
                               R"({"id": 9007199254740992, "token": "0123456789abcdef0123456789abcdef", "name": "Ann"})",
                               R"({"id": "7", "token": "0123456789abcdef0123456789abcdef", "name": "Ann"})",
                               R"({"id": 7, "token": "0123456789ABCDEF0123456789ABCDEF", "name": "Ann"})",
                               R"({"id": 7, "token": "0123456789abcdef", "name": "Ann"})",
                               R"({"id": 7, "token": "0123456789abcdef0123456789abcdef"})"}) {
        SCOPED_TRACE(answer);
        const auto outcome = SignIn(std::string(answer));
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->first);
        EXPECT_EQ(outcome->second, "sign-in failed: the games server's answer was not understood");
        EXPECT_FALSE(games->IsSignedIn());
        EXPECT_THAT(FileText(), Not(HasSubstr("token")));
        NextRun();
    }
}

TEST_F(ServiceServerTest, AGameTakesASeedInHandAtOnceOrPlaysWithout)
{
    // Before the server has answered there is none, and no game waits for one.
    EXPECT_EQ(games->TakeSeed("number", "all"), std::nullopt);
    SignInWithSeeds();
    EXPECT_THAT(games->SeedsInHand(), ElementsAre("number all", "domino all", "number daily", "domino daily"));

    const std::optional<GameSeed> seed = games->TakeSeed("number", "all");
    ASSERT_TRUE(seed);
    EXPECT_EQ(*seed, (GameSeed{"number", "all", 101, 5001, std::nullopt, ""}));
    // The next game's seed is asked for at once, and kept for the next run.
    EXPECT_EQ(Next().body, "{\n  \"mode\": \"number\",\n  \"board\": \"all\"\n}");
    EXPECT_EQ(games->TakeSeed("number", "all"), std::nullopt);
    tests::Answer(*server, 200, SeedAnswer(105, 5005));
    Frames(1);
    NextRun();
    EXPECT_EQ(games->TakeSeed("number", "all"), (GameSeed{"number", "all", 105, 5005, std::nullopt, ""}));
}

TEST_F(ServiceServerTest, TheDaysGameIsTakenOnceOnItsDay)
{
    SignInWithSeeds();
    const std::optional<GameSeed> daily = games->TakeSeed("number", "daily");
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->wallet, 500);
    EXPECT_EQ(daily->day, "2027-01-05");
    // One try a day: nothing more is asked for, nor given, that day.
    Frames(1);
    EXPECT_THAT(server->waiting, IsEmpty());
    EXPECT_EQ(games->TakeSeed("number", "daily"), std::nullopt);

    // The next day the last day's seed in hand is stale, and both modes get the new day's.
    day = "2027-01-06";
    EXPECT_EQ(games->TakeSeed("domino", "daily"), std::nullopt);
    NextRun();
    SignIn(std::nullopt);
    for (const char* mode : {"number", "domino"}) {
        EXPECT_THAT(Next().body, HasSubstr(mode));
        EXPECT_THAT(Next().body, HasSubstr("daily"));
        tests::Answer(*server, 200, SeedAnswer(200, 6000, "daily", day));
        Frames(1);
    }
    EXPECT_EQ(games->TakeSeed("domino", "daily")->day, "2027-01-06");
    EXPECT_THAT(games->SeedsInHand(), ElementsAre("number all", "domino all", "number daily"));
}

TEST_F(ServiceServerTest, ASeedOfTheWrongShapeIsNotTaken)
{
    ASSERT_TRUE(SignIn()->first);
    // The first seed asked for is the next number game's.
    for (const char* answer : {R"({"game": 5, "seed": -1, "wallet": null})", R"({"game": 5, "seed": 9007199254740992, "wallet": null})",
                               R"({"game": 5, "seed": 1.5, "wallet": null})", R"({"game": 0, "seed": 1, "wallet": null})",
                               R"({"game": 5, "seed": 1, "wallet": null, "mode": "domino"})",
                               R"({"game": 5, "seed": 1, "wallet": null, "day": "2027-01-05"})",
                               R"({"game": 5, "seed": 1, "wallet": 2000000000})"}) {
        SCOPED_TRACE(answer);
        NextRun();
        SignIn(std::nullopt);
        ASSERT_THAT(Next().body, HasSubstr("\"all\""));
        tests::Answer(*server, 200, answer);
        Frames(1);
        EXPECT_EQ(games->TakeSeed("number", "all"), std::nullopt);
    }
    // The day's seeds need the server's wallet and their day.
    for (const char* answer : {R"({"game": 5, "seed": 1, "wallet": null, "day": "2027-01-05"})",
                               R"({"game": 5, "seed": 1, "wallet": 500, "day": "5 January"})"}) {
        SCOPED_TRACE(answer);
        while (Next().body.find("daily") == std::string::npos) {
            tests::Answer(*server, 200, SeedAnswer(7, 7));
            Frames(1);
        }
        tests::Answer(*server, 200, answer);
        Frames(1);
    }
    EXPECT_THAT(games->SeedsInHand(), ElementsAre("domino all"));
    // Nothing refused is asked again this run: the client does not pester a server that gives nothing it can use.
    EXPECT_THAT(server->waiting, IsEmpty());
}

TEST_F(ServiceServerTest, APostWaitsInTheDataDirectoryUntilTheServerAnswers)
{
    SignInWithSeeds();
    games->PostGame(Finished(*games->TakeSeed("number", "all")));
    Frames(1);
    // The seed's replacement goes first, then the post; the score the game showed is not sent.
    tests::Answer(*server, 200, SeedAnswer(105, 5005));
    Frames(1);
    EXPECT_EQ(Next().path, "/api/v1/games/101");
    EXPECT_EQ(Next().body, "{\n  \"wallet\": 500,\n  \"intents\": [\"right\", \"turn\", \"drop\"]\n}");

    // No network: the post stays, and goes again after a pause that doubles each time.
    for (double pause : {2.0, 4.0, 8.0}) {
        tests::Answer(*server, 0, "");
        Frames(1);
        EXPECT_TRUE(games->Offline());
        EXPECT_EQ(games->PostsWaiting(), 1u);
        EXPECT_EQ(Next().path, "/api/v1/games/101");
        EXPECT_EQ(Next().delay, pause);
    }
    games->ShowLeaderboardUI();
    EXPECT_EQ(TextOf("ServiceNote0"), "1 game waits to be posted.");

    // The app is closed meanwhile: the next run posts it as soon as it has signed in.
    NextRun();
    SignIn(std::nullopt);
    EXPECT_EQ(Next().path, "/api/v1/games/101");
    EXPECT_EQ(Next().delay, 0);
    tests::Answer(*server, 200, R"({"score": 1840, "rank": 3, "best": 2210, "turns": 61, "tools": {"destroy": 0, "exchange": 0}})");
    Frames(1);
    EXPECT_FALSE(games->Offline());
    EXPECT_EQ(games->PostsWaiting(), 0u);
    EXPECT_THAT(FileText(), Not(HasSubstr("intents\": [\"right")));
    EXPECT_EQ(games->Note(), "Number game posted: 1840 points, rank 3.");
}

TEST_F(ServiceServerTest, TheBoardScreenSaysItIsOfflineAndShowsTheBoardAsItLastWas)
{
    SignInWithSeeds();
    games->ShowLeaderboardUI();
    EXPECT_EQ(Next().path, "/api/v1/boards/number/all?top=10&around=me");
    tests::Answer(*server, 0, "");
    Frames(1);
    EXPECT_EQ(TextOf("ServiceEmpty"), "Offline");
    EXPECT_EQ(TextOf("ServiceEmptyHint"), "The board shows when the server answers.");

    Tap("BoardNumber");
    tests::Answer(*server, 200, R"({"mode": "number", "board": "all", "day": null, "rows": [
        {"rank": 1, "name": "Bob", "score": 900, "player": 8}], "me": null, "around": []})");
    Frames(1);
    EXPECT_EQ(RowText(0, "Name"), "Bob");
    EXPECT_EQ(Find("ServiceNote0"), nullptr);
    Tap("BoardNumber");
    tests::Answer(*server, 503, R"({"error": "the database cannot be reached", "code": "storage_unavailable"})");
    Frames(1);
    EXPECT_EQ(RowText(0, "Name"), "Bob");
    EXPECT_EQ(TextOf("ServiceNote0"), "Offline: this is the board as it last was.");
}

TEST_F(ServiceServerTest, ARefusedPostIsDroppedAndTheScreenSaysWhy)
{
    struct Case {
        int status;
        const char* body;
        size_t waiting;
        const char* note;
    };
    for (const Case& test : {
             Case{422, R"({"error": "the log ends before its game is over", "code": "not_over"})", 0,
                  "Number game was not posted: the server refused it (not_over)."},
             Case{413, "<html>too large</html>", 0, "Number game was not posted: the server refused it (status 413)."},
             Case{409, R"({"error": "posted already", "code": "already_posted"})", 0, ""},
             // Asked to wait, it waits as long as it is asked.
             Case{429, R"({"error": "too many requests", "code": "rate_limited"})", 1, ""},
         }) {
        SCOPED_TRACE(test.status);
        SignInWithSeeds();
        games->PostGame(Finished(*games->TakeSeed("number", "all")));
        tests::Answer(*server, 200, SeedAnswer(105, 5005));
        Frames(1);
        tests::Answer(*server, test.status, test.body, 7);
        Frames(1);
        EXPECT_EQ(games->PostsWaiting(), test.waiting);
        EXPECT_EQ(games->Note(), test.note);
        if (test.status == 429) {
            EXPECT_EQ(Next().delay, 7);
        }
        std::filesystem::remove(temp / GamesServerFile::FileName);
        NextRun();
    }
}

TEST_F(ServiceServerTest, APlayerTheServerNoLongerKnowsSignsInAfresh)
{
    SignInWithSeeds();
    games->PostGame(Finished(*games->TakeSeed("number", "all")));
    tests::Answer(*server, 401, R"({"error": "no such token", "code": "bad_token"})");
    Frames(1);
    EXPECT_FALSE(games->IsSignedIn());
    EXPECT_EQ(games->PostsWaiting(), 0u);
    EXPECT_THAT(games->SeedsInHand(), IsEmpty());
    EXPECT_EQ(Next().path, "/api/v1/players");
}

TEST_F(ServiceServerTest, AGameWithoutASeedIsNotPostedAndTheScreenSaysWhy)
{
    SignInWithSeeds();
    games->ShowLeaderboardUI();
    tests::Answer(*server, 200, R"({"mode": "number", "board": "all", "day": null, "rows": [], "me": null, "around": []})");
    Frames(1);
    for (const auto& [resumed, note] :
         {std::pair{false, "Your score of 900 is not on the board: that game began while the server could not be reached."},
          std::pair{true, "Your score of 900 is not on the board: that game went on from a save, which the server cannot replay."}}) {
        games->PostGame(GameLog{std::nullopt, 500, {"drop"}, 900, resumed});
        Frames(1);
        EXPECT_THAT(server->waiting, IsEmpty());
        EXPECT_EQ(TextOf("ServiceNote0"), note);
    }
}

TEST_F(ServiceServerTest, TheBoardShowsTheTopRowsThePlayersPlaceAndItsNeighboursWithNamesCleaned)
{
    SignInWithSeeds();
    games->ShowLeaderboardUI();
    std::string rows;
    for (int rank = 1; rank <= 10; ++rank)
        rows += (rank > 1 ? ", " : "") + std::string(R"({"rank": )") + std::to_string(rank) +
                R"(, "name": ")" + (rank == 1 ? R"(<b>Eve</b>\n\u0000\u00e9 x)" : "P" + std::to_string(rank)) +
                R"(", "score": )" + std::to_string(2000 - rank) + R"(, "player": )" + std::to_string(rank) + "}";
    std::string around;
    for (int rank = 37; rank <= 43; ++rank)
        around += (rank > 37 ? ", " : "") + std::string(R"({"rank": )") + std::to_string(rank) + R"(, "name": "Q", "score": )" +
                  std::to_string(1000 - rank) + R"(, "player": )" + (rank == 40 ? "3120553474925681" : std::to_string(rank)) + "}";
    tests::Answer(*server, 200, R"({"mode": "number", "board": "all", "day": null, "rows": [)" + rows +
                                    R"(], "me": {"rank": 40, "score": 960}, "around": [)" + around + "]}");
    Frames(1);
    std::vector<std::string> shown;
    for (int i = 0; Find("ServiceRow" + std::to_string(i)); ++i)
        shown.push_back(RowText(i, "Place") + " " + RowText(i, "Name"));
    EXPECT_THAT(shown, ElementsAre("1 bEveb x", "2 P2", "3 P3", "4 P4", "5 P5", " ...", "38 Q", "39 Q", "40 Q", "41 Q", "42 Q"));
    EXPECT_EQ(TextOf("ServiceSubtitle"), "Number, all time - Ann");
}

TEST_F(ServiceServerTest, AKeptFileOfAnotherServerOrDamagedIsSetAsideWithoutItsToken)
{
    SignInWithSeeds();
    games.reset();
    const std::string kept = FileText();
    games = std::make_unique<ServerGamesService>("http://games.example:9000", std::make_unique<tests::FakeHttpClient>(server));
    EXPECT_FALSE((SignIn(std::nullopt), games->IsSignedIn()));
    EXPECT_EQ(Files::ReadText(temp / "games_server.json.bad-1"), kept);

    std::string damaged = kept;
    damaged.replace(damaged.find("\"seed\": 500"), 11, "\"seed\": -500");
    ASSERT_TRUE(Files::WriteAtomic(temp / GamesServerFile::FileName, damaged));
    NextRun();
    EXPECT_EQ(games->TakeSeed("number", "all"), std::nullopt);
    EXPECT_THAT(LogText(), HasSubstr("games_server.json is damaged (a seed is not one the server gives); moved aside to "
                                     "games_server.json.bad-2, signing in afresh"));
    EXPECT_THAT(LogText(), Not(HasSubstr(Token)));
}

TEST(ServerAddressTest, TakesAServersAddressAndNothingElse)
{
    std::string why;
    const struct {
        const char* text;
        const char* origin;
        const char* prefix;
    } good[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
        {"HTTPS://games.example/mergefall/", "https://games.example", "/mergefall"},
        {"http://[::1]:9000/", "http://[::1]:9000", ""},
    };
    for (const auto& test : good) {
        const std::optional<ServerAddress> address = ServerAddress::Parse(test.text, why);
        ASSERT_TRUE(address) << test.text << ": " << why;
        EXPECT_EQ(address->origin, test.origin);
        EXPECT_EQ(address->prefix, test.prefix);
    }
    const struct {
        const char* text;
        const char* why;
    } bad[] = {
        {"127.0.0.1:8080", "it does not start with http:// or https://"},
        {"ftp://host", "it does not start with http:// or https://"},
        {"http://", "it does not start with http:// or https://"},
        {"http://user:secret@host", "it holds a user name or password, which would be sent to the server in the clear"},
        {"http://host:0", "its port is not a number from 1 to 65535"},
        {"http://host:", "its port is empty"},
        {"http://ho st", "its host holds other characters than letters, digits, '-', '.' and '_'"},
        {"http://host/?token=1", "its path holds a query, a fragment, a blank or another character a path does not take"},
        {"http://[::1", "its [IPv6 address] is not closed"},
    };
    for (const auto& test : bad) {
        EXPECT_FALSE(ServerAddress::Parse(test.text, why)) << test.text;
        EXPECT_EQ(why, test.why) << test.text;
    }
}

} // namespace
} // namespace engine
