#pragma once

#include <stdexcept>
#include <string>

namespace server {

// A request the server refuses: the HTTP status, a short name a client can test, and a sentence for
// people. The answer's body is {"error": message, "code": code}.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string code, const std::string& message)
        : std::runtime_error(message), status(status), code(std::move(code))
    {
    }

    int status;
    std::string code;
    // For 429: the seconds to wait before asking again (the Retry-After header).
    int retryAfter = 0;
};

} // namespace server
