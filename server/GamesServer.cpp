/*
 * Turns HTTP requests into calls of GamesApi and sends back its JSON, with the site's files served
 * beside it. The constructor sets up the limiters and registers the routes; Bind must then take a
 * port before Serve, which blocks until Stop. An API request passes through Answer, which counts
 * it against its address, runs the route's handler and turns exceptions into error responses.
 * Handlers that need a player call Signed, which applies a second limit per token before the token
 * is looked up. A GET that matches no board route ends in SendFile.
 */
#include "server/GamesServer.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "server/ApiError.h"
#include "server/HttpServer.h"
#include "server/Sql.h"
#include "server/Token.h"

namespace server {

namespace {

// The most bytes one call of the file provider holds in memory, whatever the size of the file.
constexpr size_t FileChunk = 64 * 1024;

// Seconds on a clock that never goes back, for the rate limiters: a change of the system's time
// does not alter anyone's wait. The value cannot be compared with Unix time.
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SendJson(httplib::Response& response, int status, const nlohmann::json& body)
{
    response.status = status;
    // Bytes that are not valid UTF-8 are replaced. The default handler would throw, and a throw
    // from SendError inside a catch block of Answer would escape it.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void SendError(httplib::Response& response, int status, const std::string& code, const std::string& message)
{
    SendJson(response, status, {{"error", message}, {"code", code}});
}

// The path as a log line may show it: anything that could break the line becomes '?'.
std::string Printable(const std::string& path)
{
    std::string shown = path.substr(0, 200);
    // Without the cast, where char is signed, bytes from 0x80 up would be negative, count as below
    // 0x20 and turn UTF-8 letters into '?'.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return shown;
}

// Keeps a missing parameter apart from an empty one: no "top" gives nullopt, "?top=" gives an
// empty string.
std::optional<std::string> Parameter(const httplib::Request& request, const char* name)
{
    if (!request.has_param(name))
        return std::nullopt;
    return request.get_param_value(name);
}

} // namespace

// With no site in the options, `site` stays empty and SendFile answers 404. The handlers Route
// registers capture `this`, so the object must outlive the serving.
GamesServer::GamesServer(GamesApi& api, const ServerOptions& options)
    : api(api), options(options), http(std::make_unique<HttpServer>()), perAddress(options.perAddress),
      perToken(options.perToken), signIns(options.signInsPerAddress)
{
    if (!options.site.empty())
        site.emplace(options.site);
    Route();
}

// Defined here because the header only declares HttpServer, and unique_ptr needs the whole type to
// delete it.
GamesServer::~GamesServer() = default;

int GamesServer::Bind()
{
    const int threads = options.threads;
    // The library calls this when it starts listening and owns the pool it gets. `threads` is
    // captured by value, since Bind has returned by then.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    int port = options.port;
    if (port == 0)
        port = http->bind_to_any_port(options.host);
    else if (!http->bind_to_port(options.host, port))
        port = -1;
    // Both ways of binding report failure as -1 here. The message names the port asked for, so 0
    // means that no free port could be had.
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
    http->LengthenBacklog();
    return port;
}

void GamesServer::Serve()
{
    http->listen_after_bind();
}

void GamesServer::Stop()
{
    http->stop();
}

// Take gives the seconds still to wait when `key` is over its limit, and nothing when the request
// may go on.
void GamesServer::Limit(RateLimiter& limiter, const std::string& key)
{
    if (const std::optional<double> wait = limiter.Take(key, Now())) {
        ApiError refused(429, "rate_limited", "too many requests: wait before asking again");
        // Rounded up to whole seconds, so that a client does not come back early: 2.3 becomes 3.
        // At least 1, because Answer leaves out Retry-After for 0.
        refused.retryAfter = std::max(1, static_cast<int>(std::ceil(*wait)));
        throw refused;
    }
}

// With `required` the result is never empty, so callers may dereference it at once. Without it,
// only a missing header gives no player: a malformed or unknown token is still refused.
std::optional<Player> GamesServer::Signed(const httplib::Request& request, bool required)
{
    if (!request.has_header("Authorization")) {
        if (required)
            throw ApiError(401, "no_token", "this request needs \"Authorization: Bearer TOKEN\"");
        return std::nullopt;
    }
    const std::optional<std::string> token = GamesApi::BearerToken(request.get_header_value("Authorization"));
    if (!token)
        throw ApiError(401, "bad_token", "the Authorization header must be \"Bearer\" and a token the server gave");
    // Limited before the lookup, so a token over its limit costs no query. The key is the hash,
    // which keeps the token itself out of the limiter.
    Limit(perToken, Token::Hash(*token));
    return api.Authenticate(*token);
}

void GamesServer::Answer(const httplib::Request& request, httplib::Response& response,
                         const std::function<nlohmann::json(const httplib::Request&)>& handle)
{
    try {
        // Inside the try, so that a refusal here becomes a 429 like any other, and before the
        // handler, so that requests it refuses count too.
        Limit(perAddress, request.remote_addr);
        SendJson(response, 200, handle(request));
    } catch (const ApiError& refused) {
        SendError(response, refused.status, refused.code, refused.what());
        if (refused.retryAfter > 0)
            response.set_header("Retry-After", std::to_string(refused.retryAfter));
    } catch (const SqlError& failure) {
        // The details go to the server's own log; the client gets a fixed message that shows
        // nothing of the storage.
        std::fprintf(stderr, "mergefall-server: storage: %s\n", failure.what());
        SendError(response, 503, "storage_unavailable", "the server cannot reach its storage; try again later");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "mergefall-server: %s\n", failure.what());
        SendError(response, 500, "internal", "the server failed to answer");
    }
}

void GamesServer::Route()
{
    http->set_payload_max_length(MaxBody);
    http->set_keep_alive_max_count(1000);
    // Answers are small and whole: sent at once, not held back for more to send.
    http->set_tcp_nodelay(true);
    http->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        // The library also calls this for errors that Answer or SendFile has already written.
        // Their body is kept; only the library's own refusals, which have none, get one here.
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        if (response.status == 413)
            SendError(response, 413, "too_large", "the body is over " + std::to_string(MaxBody) + " bytes");
        else if (response.status == 404)
            SendError(response, 404, "not_found", "there is nothing at this path");
        else
            SendError(response, response.status, "bad_request", "the server could not read this request");
        return httplib::Server::HandlerResponse::Handled;
    }));
    // The library decodes the path, so "%0A" arrives as a line break: Printable keeps it from
    // starting a false log line.
    http->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (!options.quiet)
            std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), Printable(request.path).c_str(), response.status);
    });

    // Signing in passes two limits, the general one per address in Answer and then its own, as
    // each call adds a player.
    http->Post("/api/v1/players", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response, [this](const httplib::Request& request) {
            Limit(signIns, request.remote_addr);
            return api.SignIn();
        });
    });
    http->Put("/api/v1/players/me", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response,
               [this](const httplib::Request& request) { return api.Rename(*Signed(request, true), request.body); });
    });
    http->Post("/api/v1/games", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response,
               [this](const httplib::Request& request) { return api.StartGame(*Signed(request, true), request.body); });
    });
    http->Post(R"(/api/v1/games/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response, [this](const httplib::Request& request) {
            return api.PostGame(*Signed(request, true), request.matches[1].str(), request.body);
        });
    });
    // The token is optional here: without one the board is answered with no player.
    http->Get(R"(/api/v1/boards/([^/]+)/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response, [this](const httplib::Request& request) {
            const std::optional<Player> player = Signed(request, false);
            return api.Board(request.matches[1].str(), request.matches[2].str(), Parameter(request, "top"),
                             Parameter(request, "around"), player);
        });
    });
    // Routes are tried in the order they were registered, so this catch-all must stay after the
    // other GET route.
    http->Get("/.*", [this](const httplib::Request& request, httplib::Response& response) { SendFile(request, response); });
}

void GamesServer::SendFile(const httplib::Request& request, httplib::Response& response)
{
    // Unknown GET paths under /api/ come here too, and are refused as JSON without looking among
    // the site's files.
    const std::optional<SiteFiles::File> file =
        site && !request.path.starts_with("/api/")
            ? site->Find(request.path, SiteFiles::AcceptsGzip(request.get_header_value("Accept-Encoding")))
            : std::nullopt;
    if (!file) {
        SendError(response, 404, "not_found", "there is nothing at this path");
        return;
    }
    // The page's service worker keeps each build's files under the build's own name and fetches a new
    // build's files afresh: every file is checked again with the server (cheap: "not modified"), so no
    // old copy in the browser's cache slips into a new build's.
    response.set_header("Cache-Control", "no-cache");
    response.set_header("ETag", file->etag);
    response.set_header("Vary", "Accept-Encoding");
    response.set_header("X-Content-Type-Options", "nosniff");
    // The headers above are set first, so the 304 carries them as well.
    if (request.get_header_value("If-None-Match") == file->etag) {
        response.status = 304;
        return;
    }
    if (file->gzipped)
        response.set_header("Content-Encoding", "gzip");
    // The provider runs after this function has returned, so it shares ownership of the stream. A
    // std::function must be copyable, which an ifstream is not.
    auto stream = std::make_shared<std::ifstream>(file->path, std::ios::binary);
    // A provider of known length: the library sends it as it is, never compressing it again.
    response.set_content_provider(file->size, file->type,
                                  [stream](size_t offset, size_t length, httplib::DataSink& sink) {
                                      // The library calls again with a later offset until the
                                      // whole size is sent: 150000 bytes go as 65536, 65536 and
                                      // 18928.
                                      std::vector<char> chunk(std::min(length, FileChunk));
                                      stream->seekg(static_cast<std::streamoff>(offset));
                                      stream->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                                      // Nothing could be read, as when the file did not open:
                                      // false ends the response instead of calling forever.
                                      if (stream->gcount() <= 0)
                                          return false;
                                      return sink.write(chunk.data(), static_cast<size_t>(stream->gcount()));
                                  });
}

} // namespace server
