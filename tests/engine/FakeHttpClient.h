#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/services/HttpClient.h"

namespace engine::tests {

// A games server the test plays: the requests a client sent, oldest first, each answered when the test says, at
// the next frame as a real client's answers come. Its log outlives the client (a service dropped at a run's end).
class FakeHttpClient : public HttpClient {
public:
    struct Sent {
        HttpRequest request;
        Done done;
    };
    struct Log {
        std::deque<Sent> waiting;
        // Every request sent, answered or not.
        std::deque<HttpRequest> all;
    };

    explicit FakeHttpClient(std::shared_ptr<Log> log) : log(std::move(log)) {}

    void Send(HttpRequest request, Done done) override
    {
        log->all.push_back(request);
        log->waiting.push_back({std::move(request), std::move(done)});
    }

private:
    std::shared_ptr<Log> log;
};

// The oldest request still waiting, answered with STATUS and BODY at the next frame; the request.
inline HttpRequest Answer(FakeHttpClient::Log& log, int status, std::string body, int retryAfter = 0)
{
    if (log.waiting.empty()) {
        ADD_FAILURE() << "no request waits for an answer";
        return {};
    }
    FakeHttpClient::Sent sent = std::move(log.waiting.front());
    log.waiting.pop_front();
    HttpAnswer answer{status, std::move(body), status == 0 ? "connection refused" : "", retryAfter};
    Runtime::Current().Post([done = std::move(sent.done), answer] { done(answer); });
    return sent.request;
}

} // namespace engine::tests
