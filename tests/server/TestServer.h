/*
 * Runs a real HTTP server inside the test process and talks to it over loopback, so a test
 * exercises routing, headers and JSON as well as the game logic. Construction builds database,
 * store and API in turn, binds the port, then serves on a background thread. The request helpers
 * funnel through Send, which turns the HTTP result into an Answer.
 */
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <thread>

#include "server/GamesApi.h"
#include "server/GamesServer.h"
#include "server/GamesStore.h"
#include "tests/server/TestDatabase.h"

namespace server::tests {

// An answer as a client sees it.
struct Answer {
    int status = 0;
    nlohmann::json body;
    httplib::Headers headers;

    // Needs a JSON object in body: value() throws on the null or discarded value left by a failed
    // request or a non-JSON reply.
    std::string Code() const { return body.value("code", ""); }
};

// A games server in this process on a free loopback port, on a test database, with a clock the test
// sets, and a client that speaks to it.
class TestServer {
public:
    TestServer(Backend backend, GameReplayer replay, ServerOptions options = Generous())
        : database(backend), store(*database), api(store, std::move(replay), [this] { return now.load(); })
    {
        // These three override whatever the caller passed; the remaining options are kept.
        options.host = "127.0.0.1";
        options.port = 0;
        options.quiet = true;
        games = std::make_unique<GamesServer>(api, options);
        // Binding before the thread starts gives the client a known port to connect to.
        port = games->Bind();
        serving = std::thread([this] { games->Serve(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    ~TestServer()
    {
        // Serve has to return before join can, and the thread must be joined before its destructor
        // runs, or the program terminates.
        games->Stop();
        serving.join();
    }

    // Limits no test reaches unless it means to.
    static ServerOptions Generous()
    {
        ServerOptions options;
        options.threads = 8;
        options.perAddress = options.perToken = options.signInsPerAddress = 1e6;
        return options;
    }

    Answer Send(const std::string& method, const std::string& path, const std::string& body = "", const std::string& token = "")
    {
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        // GET and DELETE drop the body, and an unrecognised method goes out as POST.
        httplib::Result result = method == "GET"      ? client->Get(path.c_str(), headers)
                                 : method == "PUT"    ? client->Put(path.c_str(), headers, body, "application/json")
                                 : method == "DELETE" ? client->Delete(path.c_str(), headers)
                                                      : client->Post(path.c_str(), headers, body, "application/json");
        // No response at all yields status 0 and a null body.
        if (!result)
            return {};
        Answer answer{result->status, nlohmann::json::parse(result->body, nullptr, false), result->headers};
        return answer;
    }
    Answer Post(const std::string& path, const nlohmann::json& body, const std::string& token = "")
    {
        return Send("POST", path, body.dump(), token);
    }

    // A new player's {"id", "token", "name"}.
    nlohmann::json SignIn() { return Post("/api/v1/players", nlohmann::json::object()).body; }
    // A new game's {"game", "seed", "wallet"}.
    nlohmann::json Start(const std::string& token, const std::string& mode = "number", const std::string& board = "all")
    {
        return Post("/api/v1/games", {{"mode", mode}, {"board", board}}, token).body;
    }
    Answer Board(const std::string& query, const std::string& token = "") { return Send("GET", "/api/v1/boards/" + query, "", token); }

    // Order matters: store is built from database and api from store, and destruction runs in
    // reverse.
    TestDatabase database;
    GamesStore store;
    GamesApi api;
    // Atomic because the test may change it while the serving side reads it; adding 86400 moves
    // the clock to 2026-11-02.
    std::atomic<int64_t> now{1793491200}; // 2026-11-01 00:00 UTC
    std::unique_ptr<GamesServer> games;
    int port = 0;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
};

} // namespace server::tests
