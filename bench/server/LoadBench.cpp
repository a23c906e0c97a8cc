/*
 * Loads a running server with many clients at once, each on its own thread and connection, then
 * checks that the board kept what they posted. A client signs in, then asks for a game, plays it
 * and posts it until time is up, keeping its own counts and times; these are added up once all
 * threads have joined. Only then does a bare endpoint start and take the same number of clients,
 * so that the two loads don't compete for the machine. The result depends on errors and missing
 * scores, not on speed.
 */
#include "bench/server/LoadBench.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "bench/server/BareEndpoint.h"
#include "bench/server/Latencies.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// What one client did.
struct Client {
    // Empty until the client has signed in; Ask leaves out the Authorization header until then.
    std::string token;
    // The highest score the server answered for each mode. A mode gets its entry with its first
    // accepted game, so Missing asks only about modes that have one.
    std::map<std::string, int64_t> best;
    Latencies times;
    int64_t requests = 0;
    int64_t errors = 0;
    int64_t posted = 0;
};

// One request through `http`, timed; its answer's body, or none after counting the error.
std::optional<nlohmann::json> Ask(httplib::Client& http, Client& client, const std::string& path, const std::string& body)
{
    httplib::Headers headers;
    if (!client.token.empty())
        headers.emplace("Authorization", "Bearer " + client.token);
    // The clock starts after the headers are built and stops before the answer is parsed, and
    // failed requests are timed too.
    const auto start = Clock::now();
    httplib::Result result = http.Post(path.c_str(), headers, body, "application/json");
    client.times.Add(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    ++client.requests;
    if (!result || result->status != 200) {
        // Each client prints its first three errors and only counts the rest, so a failing server
        // doesn't flood the output.
        if (client.errors++ < 3)
            std::fprintf(stderr, "server_bench: %s answered %d%s\n", path.c_str(), result ? result->status : -1,
                         result ? (": " + result->body).c_str() : "");
        return std::nullopt;
    }
    return nlohmann::json::parse(result->body, nullptr, false);
}

// Time is checked only between games, so a game started just before `end` is still played and
// posted. A failed sign-in ends this client, with the error already counted.
void Play(int port, Client& client, Clock::time_point end, const LoadBench::Player& play, int index)
{
    httplib::Client http("127.0.0.1", port);
    std::optional<nlohmann::json> player = Ask(http, client, "/api/v1/players", "{}");
    if (!player)
        return;
    client.token = (*player)["token"];
    for (int game = index; Clock::now() < end; ++game) {
        // Modes alternate, and starting from the client's index makes even clients begin with
        // domino and odd ones with number, so both modes are under load from the start.
        const game::GameMode mode = game % 2 ? game::GameMode::number : game::GameMode::domino;
        const std::string modeName = mode == game::GameMode::number ? "number" : "domino";
        std::optional<nlohmann::json> issued =
            Ask(http, client, "/api/v1/games", nlohmann::json{{"mode", modeName}, {"board", "all"}}.dump());
        if (!issued)
            continue;
        // Playing happens outside Ask, so it adds nothing to the request times, though it does
        // lower the requests per second. All client threads share `play`, so it must allow calls
        // at the same time.
        const server::GameLog log = play((*issued)["seed"], mode, 500);
        std::optional<nlohmann::json> posted =
            Ask(http, client, "/api/v1/games/" + std::to_string((*issued)["game"].get<int64_t>()), log.Encode());
        if (!posted)
            continue;
        ++client.posted;
        // An existing entry is kept, so answers of 300, 120 and 450 leave 300, 300 and 450. A
        // first score of 0 still makes an entry, and so is still looked up on the board.
        int64_t& best = client.best.try_emplace(modeName, 0).first->second;
        best = std::max(best, (*posted)["score"].get<int64_t>());
    }
}

// The board's word on a client's best in each mode it played: every posted game is on the board.
int64_t Missing(int port, const Client& client)
{
    httplib::Client http("127.0.0.1", port);
    int64_t missing = 0;
    for (const auto& [mode, best] : client.best) {
        httplib::Result result =
            http.Get(("/api/v1/boards/" + mode + "/all?top=1").c_str(), {{"Authorization", "Bearer " + client.token}});
        const nlohmann::json me = result && result->status == 200 ? nlohmann::json::parse(result->body)["me"] : nullptr;
        // Adds 1 for a mode when the board has no row for this player, the request failed, or the
        // score differs from the best the client was told.
        missing += me.is_null() || me["score"] != best;
    }
    return missing;
}

Latencies Floor(int port, int clients, double seconds, int64_t& requests)
{
    std::vector<Latencies> times(static_cast<size_t>(clients));
    std::atomic<int64_t> count{0};
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    // Each thread writes to its own element, and the vector is not resized while they run, so only
    // the shared count has to be atomic.
    for (Latencies& mine : times)
        threads.emplace_back([&, port] {
            httplib::Client http("127.0.0.1", port);
            while (Clock::now() < end) {
                mine.Time([&] { http.Get("/"); });
                ++count;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    Latencies all;
    for (const Latencies& mine : times)
        all.Merge(mine);
    requests = count;
    return all;
}

} // namespace

bool LoadBench::Run(int port, int threads, int clients, double seconds, const std::string& storage, const Player& play)
{
    // Sized before any thread starts, because the threads hold references to its elements; each
    // element belongs to one thread until the join.
    std::vector<Client> all(static_cast<size_t>(clients));
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> playing;
    for (int i = 0; i < clients; ++i)
        playing.emplace_back([&, i] { Play(port, all[static_cast<size_t>(i)], end, play, i); });
    for (std::thread& thread : playing)
        thread.join();
    // Measured up to the last join rather than to `end`, since clients finish their last game
    // after it: 12160 requests in 30.4 s are 400 /s.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();

    Latencies times;
    int64_t requests = 0, errors = 0, posted = 0, missing = 0;
    for (const Client& client : all) {
        times.Merge(client.times);
        requests += client.requests;
        errors += client.errors;
        posted += client.posted;
        // These lookups come after `took` was measured and stay out of the client's times, so they
        // don't change the figures.
        missing += Missing(port, client);
    }
    BareEndpoint bare(threads);
    int64_t floorRequests = 0;
    Latencies floor = Floor(bare.port, clients, std::min(seconds, 10.0), floorRequests);
    const double floorSeconds = std::min(seconds, 10.0);

    const std::string who = std::to_string(clients) + " clients on loopback for " + std::to_string(static_cast<int>(seconds)) +
                            " s, each signing in, then starting, autoplaying and posting games, " + storage;
    const std::string bare200 = "the same clients asking a bare cpp-httplib endpoint";
    const double rate = static_cast<double>(requests) / took, floorRate = static_cast<double>(floorRequests) / floorSeconds;
    char figure[64], floorFigure[64];
    std::snprintf(figure, sizeof figure, "%.0f /s", rate);
    std::snprintf(floorFigure, sizeof floorFigure, "%.0f /s", floorRate);
    // The rate's ratio is turned round, floor over server, so that a larger number means slower
    // here as in the latency rows: 20000 /s against 4000 /s prints 5.00 x.
    Row(who + ": requests per second", figure, bare200, floorFigure, floorRate / rate, "");
    Row(who + ": request p50", Latencies::Show(times.Percentile(0.5)), bare200 + ", p50", Latencies::Show(floor.Percentile(0.5)),
        times.Percentile(0.5) / floor.Percentile(0.5), "");
    Row(who + ": request p99", Latencies::Show(times.Percentile(0.99)), bare200 + ", p99",
        Latencies::Show(floor.Percentile(0.99)), times.Percentile(0.99) / floor.Percentile(0.99), "");
    std::snprintf(figure, sizeof figure, "%lld errors, %lld of %lld games missing", static_cast<long long>(errors),
                  static_cast<long long>(missing), static_cast<long long>(posted));
    std::printf("| %s: errors, posted games missing from the board | %s |  |  |  | 0 errors, 0 missing |\n", who.c_str(), figure);
    return errors == 0 && missing == 0;
}

} // namespace bench
