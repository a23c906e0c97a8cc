/*
 * Measures the CPU cost of checking a posted game and sets it beside the cost of one bare HTTP
 * request. Run takes the bare figure first, since each row is divided by it. It then searches
 * seeds for a long greedy game, cuts it to three lengths and times each, and last times forty
 * whole games. Every timed game is first encoded to a body, so decoding counts as well as
 * replaying. Both figures are seconds of CPU, not elapsed time, so waiting does not count.
 */
#include "bench/server/ReplayBench.h"

#include <httplib.h>

#include <ctime>
#include <string>

#include "bench/server/AutoPlayer.h"
#include "bench/server/BareEndpoint.h"
#include "bench/server/Latencies.h"
#include "server/GameLog.h"
#include "server/MergeGameReplay.h"

namespace bench {

namespace {

// Seconds and nanoseconds joined in one number: 2 s and 500,000,000 ns give 2.5. Callers use only
// the difference of two readings of the same clock.
double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU of the process, client and server threads alike, for one request to the bare endpoint.
double BareRequestCpu(int requests)
{
    BareEndpoint bare(8);
    httplib::Client client("127.0.0.1", bare.port);
    // One request before the clock is read, so that what only the first one costs stays out of the
    // average.
    client.Get("/");
    const double start = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < requests; ++i)
        client.Get("/");
    // The process clock adds up all threads, so the endpoint's work counts along with the
    // client's.
    return (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - start) / requests;
}

// The CPU of one thread to read and replay a posted body, the best of `rounds`.
double VerifyCpu(const std::string& body, uint64_t seed, game::GameMode mode, int rounds)
{
    // Higher than any real round, so the first round replaces it. The lowest round is kept because
    // disturbance can only add time.
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        // The thread clock leaves out other threads; the body was encoded by the caller, so that
        // is not timed either.
        const double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const server::GameLog log = server::GameLog::Decode(body);
        server::MergeGameReplay::Replay({seed, mode, log.wallet}, log.intents);
        best = std::min(best, CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
    }
    return best;
}

// The intents up to the `turns`-th drop.
std::vector<game::Intent> FirstTurns(const std::vector<game::Intent>& intents, int turns)
{
    std::vector<game::Intent> first;
    for (const game::Intent& intent : intents) {
        first.push_back(intent);
        // The drop that brings the count to zero is already in the list, so the cut ends on a
        // finished turn. A shorter game comes back whole.
        if (intent.kind == game::IntentKind::Drop && --turns == 0)
            break;
    }
    return first;
}

int Drops(const std::vector<game::Intent>& intents)
{
    return static_cast<int>(std::count_if(intents.begin(), intents.end(),
                                          [](const game::Intent& intent) { return intent.kind == game::IntentKind::Drop; }));
}

} // namespace

void ReplayBench::Run()
{
    const double floor = BareRequestCpu(5000);
    const std::string bare = "one request to a bare cpp-httplib endpoint (CPU of client and server)";
    // The longest of some games of the greedy player, cut after 100, 500 and 2,000 turns.
    std::vector<game::Intent> longest;
    game::GameMode longestMode = game::GameMode::domino;
    // Odd seeds play the number board, even ones domino. The search ends early once a game reaches
    // 2,000 drops; on a tie the earlier game stays.
    for (uint64_t seed = 1; Drops(longest) < 2000 && seed < 200; ++seed) {
        const game::GameMode mode = seed % 2 ? game::GameMode::number : game::GameMode::domino;
        std::vector<game::Intent> intents = AutoPlayer::Play(mode, seed, 500, AutoPlayer::Style::greedy, seed, 2000);
        if (Drops(intents) > Drops(longest)) {
            longest = std::move(intents);
            longestMode = mode;
        }
    }
    for (int turns : {100, 500, 2000}) {
        // No game of that length: the longest, whole, in its place.
        if (Drops(longest) < turns) {
            std::printf("| Verify a posted game of %d turns: no game of the auto player lasted that long; the longest of "
                        "199, whole, below |  |  |  |  |  |\n",
                        turns);
            // Changes the loop's own copy, so the cut, the row's name and its limit all follow the
            // real length: 730 turns would give a limit of 7 ms.
            turns = Drops(longest);
        }
        server::GameLog log;
        log.wallet = 500;
        log.intents = FirstTurns(longest, turns);
        const double cpu = VerifyCpu(log.Encode(), 1, longestMode, 20);
        Row("Verify a posted game of " + std::to_string(turns) + " turns (" + std::to_string(log.intents.size()) +
                " intents), " + (longestMode == game::GameMode::number ? "number" : "domino") +
                " board: read the body and replay it, CPU on one core",
            Latencies::Show(cpu * 1e6), bare, Latencies::Show(floor * 1e6), cpu / floor,
            turns == 100 ? "≤ 1 ms" : "≤ " + std::to_string(turns / 100) + " ms");
    }
    // Whole games as the auto player ends them, both boards.
    double total = 0;
    int games = 0, turns = 0;
    // Forty seeds, twenty for each board.
    for (uint64_t seed = 100; seed < 140; ++seed) {
        const game::GameMode mode = seed % 2 ? game::GameMode::number : game::GameMode::domino;
        server::GameLog log;
        log.wallet = 500;
        log.intents = AutoPlayer::Play(mode, seed, 500, AutoPlayer::Style::greedy, seed);
        turns += Drops(log.intents);
        // Adds the best of three rounds for each game, so the total is seconds of CPU for one
        // check of every game.
        total += VerifyCpu(log.Encode(), seed, mode, 3);
        ++games;
    }
    char figure[64];
    std::snprintf(figure, sizeof figure, "%.0f /s", games / total);
    char floorFigure[64];
    std::snprintf(floorFigure, sizeof floorFigure, "%.0f /s", 1 / floor);
    // The ratio is again the cost of one check over one bare request: 40 games in 0.02 s are 2,000
    // a second, and against 10,000 bare requests a second that gives 5.
    Row("Games verified per second on one core: whole games of the greedy auto player, both boards (" +
            std::to_string(turns / games) + " turns on average)",
        figure, "bare requests per second on one core (client and server)", floorFigure, (1 / floor) / (games / total), "");
}

} // namespace bench
