#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/GamesApi.h"
#include "server/RateLimiter.h"
#include "server/ServerOptions.h"
#include "server/SiteFiles.h"

namespace httplib {
class Request;
class Response;
} // namespace httplib

namespace server {

class HttpServer;

// The games service on HTTP (cpp-httplib): the API under /api/v1/, and the web edition's files
// beside it when it has a site. Every answer of the API is JSON, every refusal {"error", "code"};
// requests over the rate limits are refused with 429 and Retry-After; a token is read only from the
// Authorization header, and the request log names the method, the path and the status, nothing more.
class GamesServer {
public:
    // The largest body a request may bring: a log of the most intents fits.
    static constexpr size_t MaxBody = 1 << 20;

    GamesServer(GamesApi& api, const ServerOptions& options);
    ~GamesServer();
    GamesServer(const GamesServer&) = delete;
    GamesServer& operator=(const GamesServer&) = delete;

    // Takes the address and port of the options; the port it took. Throws std::runtime_error when it cannot.
    int Bind();
    // Serves requests until Stop.
    void Serve();
    // Stops serving; Serve returns.
    void Stop();

private:
    void Route();
    // Runs a request of the API: the JSON it answers, or its refusal.
    void Answer(const httplib::Request& request, httplib::Response& response,
                const std::function<nlohmann::json(const httplib::Request&)>& handle);
    // The player of the request's token, after the token's rate limit; none without a token.
    std::optional<Player> Signed(const httplib::Request& request, bool required);
    void Limit(RateLimiter& limiter, const std::string& key);
    void SendFile(const httplib::Request& request, httplib::Response& response);

    GamesApi& api;
    ServerOptions options;
    std::unique_ptr<HttpServer> http;
    std::optional<SiteFiles> site;
    RateLimiter perAddress;
    RateLimiter perToken;
    RateLimiter signIns;
};

} // namespace server
