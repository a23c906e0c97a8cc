// server_bench: the games server's figures for tools/bench-server, each beside a floor measured in the
// same run. Usage:
//   server_bench replay
//   server_bench board [--database postgresql://...] [--data-dir DIR] [--players N] [--queries N]
//   server_bench load --port PORT [--threads N] [--clients N] [--seconds S] [--storage NAME]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/server/AutoPlayer.h"
#include "bench/server/BoardBench.h"
#include "bench/server/LoadBench.h"
#include "bench/server/ReplayBench.h"

namespace {

// The flags of all measures together, with the values used when a flag is left out. Each measure
// reads only its own; replay reads none.
struct Arguments {
    std::string database;
    std::string dataDir = "server-bench-data";
    long long players = 1000000;
    int queries = 2000;
    int port = 0;
    int threads = 256;
    int clients = 200;
    double seconds = 60;
    std::string storage = "SQLite";
};

// Takes the words in pairs, flag then value, in any order; a flag given twice keeps its last
// value. An unknown flag ends the program with status 2 before anything is measured.
Arguments Read(const std::vector<std::string>& words)
{
    Arguments arguments;
    // Testing i + 1 keeps the value inside the list, and an empty list skips the loop, where
    // size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string& flag = words[i];
        const std::string& value = words[i + 1];
        if (flag == "--database")
            arguments.database = value;
        else if (flag == "--data-dir")
            arguments.dataDir = value;
        else if (flag == "--players")
            arguments.players = std::atoll(value.c_str());
        else if (flag == "--queries")
            arguments.queries = std::atoi(value.c_str());
        else if (flag == "--port")
            arguments.port = std::atoi(value.c_str());
        else if (flag == "--threads")
            arguments.threads = std::atoi(value.c_str());
        else if (flag == "--clients")
            arguments.clients = std::atoi(value.c_str());
        else if (flag == "--storage")
            arguments.storage = value;
        else if (flag == "--seconds")
            arguments.seconds = std::atof(value.c_str());
        else {
            std::fprintf(stderr, "server_bench: unknown flag %s\n", flag.c_str());
            std::exit(2);
        }
    }
    return arguments;
}

} // namespace

// The first word picks the measure and the rest are its flags. Status 0 means the measure ran, 1
// that a load run failed, and 2 that the command line was wrong.
int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::fprintf(stderr, "usage: server_bench replay|board|load [flags]\n");
        return 2;
    }
    // The flags are read before the measure's name is looked at, so a bad flag is reported ahead
    // of an unknown measure.
    const Arguments arguments = Read(std::vector<std::string>(words.begin() + 1, words.end()));
    if (words[0] == "replay") {
        bench::ReplayBench::Run();
        return 0;
    }
    if (words[0] == "load") {
        // Each client plays its games at random: cheap for the clients, whose CPU the server shares here.
        const auto play = [](int64_t seed, game::GameMode mode, int64_t wallet) {
            server::GameLog log;
            // The log carries the coins the game was played with, because a replay takes its
            // starting coins from the log, as ReplayBench does.
            log.wallet = wallet;
            // The server's seed goes in twice, as the game's seed and as the last argument.
            log.intents = bench::AutoPlayer::Play(mode, static_cast<uint64_t>(seed), static_cast<int>(wallet),
                                                  bench::AutoPlayer::Style::random, static_cast<uint64_t>(seed));
            return log;
        };
        // Run's true becomes status 0, so a calling script sees a failed request or a game missing
        // from the board as 1.
        return bench::LoadBench::Run(arguments.port, arguments.threads, arguments.clients, arguments.seconds, arguments.storage, play) ? 0 : 1;
    }
    if (words[0] == "board") {
        bench::BoardBench::Run(arguments.database, arguments.dataDir, arguments.players, arguments.queries);
        return 0;
    }
    std::fprintf(stderr, "server_bench: unknown measure %s\n", words[0].c_str());
    return 2;
}
