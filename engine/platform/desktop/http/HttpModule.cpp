// libmergefall-http.so: cpp-httplib's client behind the C functions of engine/platform/desktop/HttpModule.h.

#include "engine/platform/desktop/HttpModule.h"

#include <httplib.h>

#include <cstdio>
#include <exception>
#include <string>

namespace {

void SetError(MergefallHttpResult* result, const std::string& text)
{
    // snprintf cuts a longer text to fit the fixed array and still ends it with a zero.
    std::snprintf(result->error, sizeof result->error, "%s", text.c_str());
}

// Reads the header as whole seconds: "120" grows through 1 and 12 to 120. A missing header, or one
// holding anything but digits, such as a date, gives 0.
int RetryAfter(const httplib::Response& response)
{
    const std::string value = response.get_header_value("Retry-After");
    int seconds = 0;
    for (char c : value) {
        // The size is tested before the next digit goes in, so the largest result is 100000 * 10 +
        // 9 = 1000009 and the int cannot overflow.
        if (c < '0' || c > '9' || seconds > 100000)
            return 0;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* mergefall_http_open(const char* origin)
{
    // No exception may cross the C boundary, so a failed construction comes back as null.
    try {
        auto* client = new httplib::Client(origin);
        client->set_keep_alive(true);
        return client;
    } catch (const std::exception&) {
        return nullptr;
    }
}

__attribute__((visibility("default"))) void mergefall_http_exchange(void* connection, const MergefallHttpRequest* request,
                                                                     MergefallHttpResult* result,
                                                                     MergefallHttpAppend append, void* context)
{
    // Status 0 stands until an answer has arrived whole, so each early way out below reports a
    // failure.
    result->status = 0;
    result->retryAfter = 0;
    result->error[0] = '\0';
    auto* client = static_cast<httplib::Client*>(connection);
    try {
        client->set_connection_timeout(request->connectSeconds, 0);
        client->set_read_timeout(request->answerSeconds, 0);
        client->set_write_timeout(request->answerSeconds, 0);
        httplib::Request out;
        out.method = request->method;
        out.path = request->path;
        if (request->token[0] != '\0')
            out.set_header("Authorization", std::string("Bearer ") + request->token);
        out.set_header("Accept", "application/json");
        // A POST or PUT names its content type even when its body is empty; another method does so
        // only when it has a body.
        if (request->bodySize > 0 || out.method == "POST" || out.method == "PUT") {
            out.body.assign(request->body, request->bodySize);
            out.set_header("Content-Type", "application/json");
        }
        size_t received = 0;
        bool tooLong = false;
        out.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
            received += size;
            // The piece that crosses the limit is not appended, and returning false makes send
            // fail; tooLong then tells this case from a network error. Pieces appended earlier
            // stay with the caller, who has to discard them on status 0.
            if (received > request->maxAnswer) {
                tooLong = true;
                return false;
            }
            append(context, data, size);
            return true;
        };
        httplib::Response in;
        httplib::Error error = httplib::Error::Success;
        if (!client->send(out, in, error)) {
            SetError(result, tooLong ? "the answer was longer than the game takes" : httplib::to_string(error));
            return;
        }
        result->status = in.status;
        result->retryAfter = RetryAfter(in);
    } catch (const std::exception& failure) {
        SetError(result, failure.what());
    }
}

__attribute__((visibility("default"))) void mergefall_http_close(void* connection)
{
    delete static_cast<httplib::Client*>(connection);
}
}
