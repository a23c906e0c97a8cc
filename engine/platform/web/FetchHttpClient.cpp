/*
 * Sends requests through the browser's fetch and brings the answers back to the runtime. Send
 * files the callback in a table under a fresh number, then starts a script that waits out the
 * delay, fetches, and copies the answer into buffers obtained from the program. The script calls
 * back with the same number, by which Answered finds the entry, removes it and, if its client
 * still lives, posts the callback to the runtime.
 */
#include "engine/platform/web/FetchHttpClient.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/HttpTransport.h"

// The body comes back through a buffer the game allocates, so that the page needs none of the module's allocator.
EM_JS(void, mergefall_start_fetch, (int id, const char* method, const char* url, const char* token, const char* body, double delay,
                         int maxAnswer), {
    const options = { method: UTF8ToString(method), headers: { "Accept": "application/json" }, cache: "no-store" };
    const bearer = UTF8ToString(token);
    if (bearer)
        options.headers["Authorization"] = "Bearer " + bearer;
    if (options.method !== "GET") {
        options.body = UTF8ToString(body);
        options.headers["Content-Type"] = "application/json";
    }
    const target = UTF8ToString(url);
    const deliver = (status, retryAfter, text, error) => {
        // An answer that comes once the game has quit reaches no one.
        if (ABORT || runtimeExited)
            return;
        const size = lengthBytesUTF8(text) + 1;
        if (size > maxAnswer) {
            // The size counts the closing zero, so a text of exactly maxAnswer bytes is already
            // refused. Status 0 marks it as no answer.
            status = 0;
            text = "";
            error = "the answer was longer than the game takes";
        }
        const bodyBuffer = _mergefall_http_buffer(lengthBytesUTF8(text) + 1);
        stringToUTF8(text, bodyBuffer, lengthBytesUTF8(text) + 1);
        const errorBuffer = _mergefall_http_buffer(lengthBytesUTF8(error) + 1);
        stringToUTF8(error, errorBuffer, lengthBytesUTF8(error) + 1);
        _mergefall_http_answer(id, status, retryAfter, bodyBuffer, errorBuffer);
    };
    setTimeout(() => {
        fetch(target, options).then(async (response) => {
            const text = await response.text();
            const retry = parseInt(response.headers.get("Retry-After") || "0", 10);
            deliver(response.status, retry > 0 ? retry : 0, text, "");
        }).catch((error) => deliver(0, 0, "", String(error)));
    }, delay * 1000);
});

namespace engine {

namespace {
// A fetch on its way: whom its answer goes to, while that client lives.
struct Pending {
    HttpClient::Done done;
    // Tells whether the client still exists without keeping it alive; runtime is used only after
    // this check.
    std::weak_ptr<bool> alive;
    Runtime* runtime;
};

// The table belongs to the program and not to a client, so an answer arriving after its client has
// gone can still be looked up and its entry removed.
std::map<int, Pending>& Fetches()
{
    static std::map<int, Pending> fetches;
    return fetches;
}

int nextFetch = 1;
} // namespace

FetchHttpClient::FetchHttpClient(std::string baseUrl, Runtime& runtime) : baseUrl(std::move(baseUrl)), runtime(runtime) {}

FetchHttpClient::~FetchHttpClient() = default;

void FetchHttpClient::Send(HttpRequest request, Done done)
{
    const int id = nextFetch++;
    Fetches()[id] = {std::move(done), alive, &runtime};
    const std::string url = baseUrl + request.path;
    // The script turns the strings into its own before it returns, so these pointers need to hold
    // only for this call, even when the fetch itself starts later.
    mergefall_start_fetch(id, request.method.c_str(), url.c_str(), request.token.c_str(), request.body.c_str(), request.delay,
               static_cast<int>(HttpTransport::MaxAnswerBytes));
}

void FetchHttpClient::Answered(int id, int status, int retryAfter, const char* body, const char* error)
{
    auto found = Fetches().find(id);
    if (found == Fetches().end())
        return;
    // Taken out before anything else is decided, so the entry goes even when the answer is
    // dropped, and a second answer under the same number finds nothing.
    Pending pending = std::move(found->second);
    Fetches().erase(found);
    if (pending.alive.expired() || !pending.done)
        return;
    HttpAnswer answer;
    answer.status = status;
    answer.retryAfter = retryAfter;
    // Without a status there is no answer, so only the error is passed on.
    answer.body = status != 0 ? body : "";
    answer.error = error;
    pending.runtime->Post([done = std::move(pending.done), answer = std::move(answer)] { done(answer); });
    // A page at rest wakes for the answer.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE char* mergefall_http_buffer(int size)
{
    // The size asked for already includes the closing zero.
    return static_cast<char*>(std::malloc(static_cast<size_t>(size)));
}

// Takes the buffers mergefall_http_buffer gave.
extern "C" EMSCRIPTEN_KEEPALIVE void mergefall_http_answer(int id, int status, int retryAfter, char* body, char* error)
{
    // Answered copies both texts into the answer before it returns, so the buffers can be freed
    // right after, whether or not the answer was delivered.
    engine::FetchHttpClient::Answered(id, status, retryAfter, body, error);
    std::free(body);
    std::free(error);
}
