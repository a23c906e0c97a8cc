#pragma once

#include <functional>
#include <string>

namespace engine {

// One request to a web service: its method, its path under the service's address, the bearer token for its
// Authorization header (sent there and nowhere else: never in the path, never logged) and a JSON body.
struct HttpRequest {
    std::string method = "GET";
    std::string path;
    std::string token;
    std::string body;
    // Seconds to hold the request before it goes (a retry's pause): the transport waits, never a frame.
    double delay = 0;
};

// What came back: status 0 when nothing did (no network, no server, a timeout), with the reason in error.
struct HttpAnswer {
    int status = 0;
    std::string body;
    std::string error;
    // The whole seconds a refusal asks the client to wait (Retry-After), 0 when it gives none.
    int retryAfter = 0;
};

// Reaches one web service without holding up a frame: requests go out one at a time, in order, off the main
// thread (a worker on the desktop, the browser's fetch in a page), and each answer comes back on the main
// thread between frames (frame step 2), never inside the call that sent it.
class HttpClient {
public:
    using Done = std::function<void(const HttpAnswer& answer)>;

    virtual ~HttpClient() = default;

    // Sends REQUEST; DONE gets its answer at step 2 of a later frame.
    virtual void Send(HttpRequest request, Done done) = 0;
};

} // namespace engine
