#include "engine/platform/desktop/WorkerHttpClient.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/HttpTransport.h"

namespace engine {

namespace {
using SteadyClock = std::chrono::steady_clock;

void Append(void* context, const char* data, size_t size) { static_cast<std::string*>(context)->append(data, size); }
} // namespace

struct WorkerHttpClient::Shared {
    struct Job {
        HttpRequest request;
        Done done;
        SteadyClock::time_point due;
    };

    Module module;
    std::string origin;
    std::string prefix;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    // Cleared as the client goes: answers after that reach no one.
    Runtime* runtime = nullptr;
    bool closing = false;
    SteadyClock::time_point finishBy;
    bool finished = false;

    // The job due first (the earliest sent among equals), waiting for it; none once the worker is to stop.
    std::optional<Job> Next()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            if (closing && SteadyClock::now() >= finishBy)
                return std::nullopt;
            auto first = jobs.begin();
            for (auto job = jobs.begin(); job != jobs.end(); ++job)
                if (job->due < first->due)
                    first = job;
            if (first != jobs.end() && first->due <= SteadyClock::now()) {
                Job job = std::move(*first);
                jobs.erase(first);
                return job;
            }
            // A quitting game sends what is due and waits for nothing more.
            if (closing)
                return std::nullopt;
            if (first == jobs.end())
                changed.wait(lock);
            else
                changed.wait_until(lock, first->due);
        }
    }

    HttpAnswer Exchange(void* connection, const HttpRequest& request)
    {
        HttpAnswer answer;
        if (!connection) {
            answer.error = "cannot open a connection to " + origin;
            return answer;
        }
        const std::string path = prefix + request.path;
        const MergefallHttpRequest out{request.method.c_str(), path.c_str(), request.token.c_str(), request.body.data(),
                                       request.body.size(), ConnectSeconds, AnswerSeconds,
                                       HttpTransport::MaxAnswerBytes};
        MergefallHttpResult result{};
        module.exchange(connection, &out, &result, Append, &answer.body);
        answer.status = result.status;
        answer.retryAfter = result.retryAfter;
        answer.error = result.error;
        if (answer.status == 0)
            answer.body.clear();
        return answer;
    }

    void Deliver(Done done, HttpAnswer answer)
    {
        std::lock_guard lock(mutex);
        if (!runtime || !done)
            return;
        runtime->Post([done = std::move(done), answer = std::move(answer)] { done(answer); });
        // A window resting on events wakes for the answer.
        if (SDL_WasInit(SDL_INIT_EVENTS)) {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
    }

    void Run()
    {
        void* connection = module.open(origin.c_str());
        while (std::optional<Job> job = Next())
            Deliver(std::move(job->done), Exchange(connection, job->request));
        if (connection)
            module.close(connection);
        std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    }
};

WorkerHttpClient::WorkerHttpClient(const Module& module, std::string origin, std::string prefix, Runtime& runtime)
    : shared(std::make_shared<Shared>())
{
    shared->module = module;
    shared->origin = std::move(origin);
    shared->prefix = std::move(prefix);
    shared->runtime = &runtime;
    // The worker keeps the shared state alive for as long as it runs, past this client if it must.
    std::thread([state = shared] { state->Run(); }).detach();
}

WorkerHttpClient::~WorkerHttpClient()
{
    std::unique_lock lock(shared->mutex);
    shared->closing = true;
    shared->finishBy = SteadyClock::now() + std::chrono::milliseconds(static_cast<int>(SecondsToFinish * 1000));
    shared->changed.notify_all();
    // A request still on its way when the time is up finishes on its own; its answer reaches no one.
    shared->changed.wait_until(lock, shared->finishBy + std::chrono::milliseconds(100), [this] { return shared->finished; });
    shared->runtime = nullptr;
}

void WorkerHttpClient::Send(HttpRequest request, Done done)
{
    const auto delay = std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0, request.delay) * 1000));
    std::lock_guard lock(shared->mutex);
    shared->jobs.push_back({std::move(request), std::move(done), SteadyClock::now() + delay});
    shared->changed.notify_all();
}

} // namespace engine
