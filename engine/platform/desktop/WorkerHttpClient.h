#pragma once

#include <memory>
#include <string>

#include "engine/platform/desktop/HttpModule.h"
#include "engine/services/HttpClient.h"

namespace engine {

class Runtime;

// The desktop's HttpClient: one worker thread sends the requests through the HTTP module, each when it is due (a
// request held for a retry lets the ones due before it pass), and posts each answer to the runtime's main thread,
// waking a window that rests on events.
class WorkerHttpClient : public HttpClient {
public:
    // The functions of the loaded HTTP module.
    struct Module {
        MergefallHttpOpen open = nullptr;
        MergefallHttpExchange exchange = nullptr;
        MergefallHttpClose close = nullptr;
    };

    // How long a connection may take to open, and an answer to come.
    static constexpr int ConnectSeconds = 3;
    static constexpr int AnswerSeconds = 10;
    // How long a quitting game lets the requests already due go out (a post just made among them).
    static constexpr double SecondsToFinish = 3;

    // A client of ORIGIN, its paths under PREFIX, answering on RUNTIME's main thread.
    WorkerHttpClient(const Module& module, std::string origin, std::string prefix, Runtime& runtime);
    // Sends what is due for SecondsToFinish at most, drops the rest and stops the worker; no answer is delivered
    // from now on.
    ~WorkerHttpClient() override;

    void Send(HttpRequest request, Done done) override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

} // namespace engine
