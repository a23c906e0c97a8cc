#pragma once

#include <memory>
#include <string>

#include "engine/services/HttpClient.h"

namespace engine {

class Runtime;

// The page's HttpClient: each request is the browser's fetch (after its delay, on a timer), and its answer is
// posted to the runtime's main thread, waking a page at rest.
class FetchHttpClient : public HttpClient {
public:
    // A client of BASEURL (its origin and path), answering on RUNTIME's main thread.
    FetchHttpClient(std::string baseUrl, Runtime& runtime);
    // Answers still on their way reach no one.
    ~FetchHttpClient() override;

    void Send(HttpRequest request, Done done) override;

    // Called by the page's script when fetch ID has its answer: STATUS (0: none, with ERROR), the seconds a
    // refusal asks to wait, and the body.
    static void Answered(int id, int status, int retryAfter, const char* body, const char* error);

private:
    std::string baseUrl;
    Runtime& runtime;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace engine
