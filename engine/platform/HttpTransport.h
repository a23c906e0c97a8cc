#pragma once

#include <memory>
#include <string>

#include "engine/services/HttpClient.h"

namespace engine {

// How this build reaches a web service: on the desktop cpp-httplib's client on a worker thread (loaded with the
// library it brings along only by a run that talks to a server), in a web page the browser's fetch.
class HttpTransport {
public:
    // The longest answer taken: a games server's largest is a board of a hundred rows.
    static constexpr size_t MaxAnswerBytes = 1024 * 1024;

    // A client of the service at BASEURL (scheme, host, port and an optional path, as Address::Parse reads it),
    // or none, with the reason in WHY, when this build cannot reach one.
    static std::unique_ptr<HttpClient> Open(const std::string& baseUrl, std::string& why);
};

} // namespace engine
