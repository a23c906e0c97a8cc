/*
 * Fills a database with one large score board, serves it from this process on loopback, and times
 * three kinds of board request against an endpoint that answers a constant. Both are asked through
 * the same client library, one request at a time, so each ratio shows what the server and its
 * database add to a plain HTTP round trip. Any answer other than 200 ends the process, so the
 * printed rows rest on good answers alone.
 */
#include "bench/server/BoardBench.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "bench/server/BareEndpoint.h"
#include "bench/server/BoardFill.h"
#include "bench/server/Latencies.h"
#include "server/GamesApi.h"
#include "server/GamesServer.h"
#include "server/GamesStore.h"
#include "server/Migrations.h"

namespace bench {

namespace {

// The fixed random seed makes each call draw the same sequence of tokens, so the rank and the
// around requests ask for the same players in the same order. With no tokens, the request carries
// no Authorization header.
Latencies Ask(httplib::Client& client, const std::string& path, const std::vector<std::string>& tokens, int queries)
{
    Latencies times;
    std::mt19937 random(7);
    for (int i = 0; i < queries; ++i) {
        httplib::Headers headers;
        if (!tokens.empty())
            headers.emplace("Authorization", "Bearer " + tokens[random() % tokens.size()]);
        times.Time([&] {
            httplib::Result result = client.Get(path.c_str(), headers);
            if (!result || result->status != 200) {
                std::fprintf(stderr, "server_bench: %s answered %d\n", path.c_str(), result ? result->status : -1);
                std::exit(1);
            }
        });
    }
    return times;
}

} // namespace

void BoardBench::Run(const std::string& address, const std::string& dataDir, int64_t players, int queries)
{
    std::unique_ptr<server::Database> database = server::Database::Open(address, dataDir);
    server::Migrations::Apply(*database);
    const auto filling = std::chrono::steady_clock::now();
    const std::vector<std::string> tokens = BoardFill::Fill(*database, !address.empty(), players, 1000);
    std::fprintf(stderr, "server_bench: %lld players filled in %.0f s\n", static_cast<long long>(players),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - filling).count());

    server::GamesStore store(*database);
    // This run posts no games.
    server::GamesApi api(store, [](const server::GameStart&, const auto&) { return server::ReplayedGame{}; },
                         [] { return static_cast<int64_t>(std::time(nullptr)); });
    server::ServerOptions options;
    options.port = 0;
    options.quiet = true;
    // Every request here comes from one loopback address, so these allowances are set far above
    // what a run can send.
    options.perAddress = options.perToken = 1e9;
    server::GamesServer games(api, options);
    const int port = games.Bind();
    // Binding came first, so the port is known before any client is made; Serve then needs a
    // thread of its own while this one asks.
    std::thread serving([&] { games.Serve(); });
    BareEndpoint bare(options.threads);

    httplib::Client client("127.0.0.1", port);
    httplib::Client floorClient("127.0.0.1", bare.port);
    const std::string kind = address.empty() ? "SQLite" : "PostgreSQL";
    const std::string board = "a board of " + std::to_string(players / 1000000) + " million players, " + kind;
    Latencies floor = Ask(floorClient, "/", {}, queries);
    Latencies top = Ask(client, "/api/v1/boards/number/all?top=100", {}, queries);
    Latencies rank = Ask(client, "/api/v1/boards/number/all?top=1", tokens, queries);
    Latencies around = Ask(client, "/api/v1/boards/number/all?top=1&around=me", tokens, queries);
    const double floor50 = floor.Percentile(0.5), floor99 = floor.Percentile(0.99);
    const std::string bareName = "bare cpp-httplib endpoint answering a constant";
    for (auto& [what, times] : std::vector<std::pair<std::string, Latencies*>>{
             {"top 100", &top}, {"a player's rank (top 1 and me)", &rank}, {"a player's rank and 3 rows each side", &around}}) {
        // The ratio is the server's percentile over the floor's: 300 µs against 60 µs prints 5.00
        // x. The goal in the p99 row is only printed, not checked.
        Row("Board request, " + board + ": " + what + ", p50", Latencies::Show(times->Percentile(0.5)), bareName + ", p50",
            Latencies::Show(floor50), times->Percentile(0.5) / floor50, "");
        Row("Board request, " + board + ": " + what + ", p99", Latencies::Show(times->Percentile(0.99)), bareName + ", p99",
            Latencies::Show(floor99), times->Percentile(0.99) / floor99, "≤ 10 ms");
    }
    games.Stop();
    serving.join();
}

} // namespace bench
