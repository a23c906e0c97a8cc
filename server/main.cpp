// mergefall-server: the games service (docs/api.md), SQLite in --data-dir or PostgreSQL with --database.

#include <csignal>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#include "server/Database.h"
#include "server/GamesApi.h"
#include "server/GamesServer.h"
#include "server/GamesStore.h"
#include "server/MergeGameReplay.h"
#include "server/Migrations.h"
#include "server/ServerOptions.h"

namespace {

// Stops the server on SIGINT or SIGTERM, from a thread of its own rather than inside a signal handler.
std::thread StopOnSignal(server::GamesServer& games, sigset_t signals)
{
    return std::thread([&games, signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        games.Stop();
    });
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<server::ServerOptions> options =
        server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "mergefall-server: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(server::ServerOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("mergefall-server %s\n", MERGEFALL_VERSION);
        return 0;
    }
    // Every thread started from here on leaves these signals to the one that waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        std::unique_ptr<server::Database> database = server::Database::Open(options->database, options->dataDir);
        server::Migrations::Apply(*database);
        server::GamesStore store(*database);
        server::GamesApi api(store, server::MergeGameReplay::Replay, [] { return static_cast<int64_t>(std::time(nullptr)); });
        server::GamesServer games(api, *options);
        const int port = games.Bind();
        std::printf("mergefall-server: listening on http://%s:%d/ (%s)\n", options->host.c_str(), port,
                    options->database.empty() ? ("SQLite in " + options->dataDir).c_str() : "PostgreSQL");
        std::fflush(stdout);
        std::thread stopper = StopOnSignal(games, signals);
        games.Serve();
        // Wakes the waiting thread when serving ended some other way (it ignores the signal's second copy).
        kill(getpid(), SIGTERM);
        stopper.join();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "mergefall-server: %s\n", failure.what());
        return 1;
    }
    return 0;
}
