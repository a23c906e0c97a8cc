// Limits on how often one address or one token may ask: a burst up to the limit passes, then 429 with
// the seconds to wait.

#include <gtest/gtest.h>

#include "server/RateLimiter.h"
#include "tests/server/FakeReplay.h"
#include "tests/server/TestServer.h"

namespace server::tests {
namespace {

TEST(RateLimiterTest, ABurstUpToTheLimitPassesThenOneRequestPerShareOfAMinute)
{
    // Sixty a minute is one request a second. The time is passed in as seconds, so the test steps
    // through it without sleeping.
    RateLimiter limiter(60);
    for (int i = 0; i < 60; ++i)
        EXPECT_FALSE(limiter.Take("a", 100.0)) << i;
    // An empty result means the request may pass; a value means it is refused and gives the
    // seconds until the next share. With the burst spent at 100.0, that is one whole second.
    const std::optional<double> wait = limiter.Take("a", 100.0);
    ASSERT_TRUE(wait);
    EXPECT_NEAR(*wait, 1.0, 1e-9);
    // Each key has its own count, so "a" running dry costs "b" nothing.
    EXPECT_FALSE(limiter.Take("b", 100.0));
    // Half a share has come back by 100.5, which is not enough; by 101.0 it is a whole one. That
    // the second call passes also shows that a refused call uses up nothing.
    EXPECT_TRUE(limiter.Take("a", 100.5));
    EXPECT_FALSE(limiter.Take("a", 101.0));
    // Idle for longer than a minute: a full burst again, and no more.
    for (int i = 0; i < 60; ++i)
        EXPECT_FALSE(limiter.Take("a", 1000.0)) << i;
    // The 899 idle seconds would earn 899 shares if they piled up, but the count stops at 60, so
    // the 61st call is refused.
    EXPECT_TRUE(limiter.Take("a", 1000.0));
}

// Each server test sets the limit it is about low and the others to 1000, so that a refusal can
// come from that limit alone.
ServerOptions Limits(double perAddress, double perToken, double signIns)
{
    ServerOptions options = TestServer::Generous();
    options.perAddress = perAddress;
    options.perToken = perToken;
    options.signInsPerAddress = signIns;
    return options;
}

void ExpectRefused(const Answer& answer)
{
    EXPECT_EQ(answer.status, 429);
    EXPECT_EQ(answer.Code(), "rate_limited");
    const auto retry = answer.headers.find("Retry-After");
    ASSERT_NE(retry, answer.headers.end());
    // Retry-After is read as whole seconds and must be at least 1, as a 0 would invite the client
    // to come straight back.
    EXPECT_GE(std::stoi(retry->second), 1);
}

TEST(ServerRateLimitTest, OneAddressIsRefusedPastItsLimit)
{
    TestServer server(Backend::sqlite, FakeReplay, Limits(4, 1000, 1000));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(server.Board("number/all").status, 200) << i;
    ExpectRefused(server.Board("number/all"));
    // Signing in counts against the same address limit: the sign-in limit is 1000 here, so only
    // the four board requests can have used it up.
    ExpectRefused(server.Post("/api/v1/players", nlohmann::json::object()));
}

TEST(ServerRateLimitTest, OneTokenIsRefusedPastItsLimitWhileAnotherGoesOn)
{
    // Both players ask from the same address, whose limit is left high so that only the token can
    // be what is counted.
    TestServer server(Backend::sqlite, FakeReplay, Limits(1000, 3, 1000));
    const std::string ann = server.SignIn()["token"];
    const std::string bob = server.SignIn()["token"];
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.Board("number/all", ann).status, 200) << i;
    ExpectRefused(server.Board("number/all", ann));
    // Starting a game draws on the same count as reading a board, so a token cannot get more by
    // changing endpoints.
    ExpectRefused(server.Post("/api/v1/games", {{"mode", "number"}, {"board", "all"}}, ann));
    EXPECT_EQ(server.Board("number/all", bob).status, 200);
}

TEST(ServerRateLimitTest, NewPlayersFromOneAddressAreLimitedOnTheirOwn)
{
    TestServer server(Backend::sqlite, FakeReplay, Limits(1000, 1000, 2));
    EXPECT_EQ(server.Post("/api/v1/players", nlohmann::json::object()).status, 200);
    EXPECT_EQ(server.Post("/api/v1/players", nlohmann::json::object()).status, 200);
    ExpectRefused(server.Post("/api/v1/players", nlohmann::json::object()));
    // Running out of sign-ins leaves the address free to read, which it could not do if both
    // shared one count.
    EXPECT_EQ(server.Board("number/all").status, 200);
}

} // namespace
} // namespace server::tests
