#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The address of a web service the game talks to, "http://host:port/path" or "https://...": read once, so that
// every request goes to its origin under its path, and nothing odd (a user name, a query, a blank) slips in.
struct ServerAddress {
    // "http://host:port" or "https://host": what a connection is opened to.
    std::string origin;
    // The path every request's own path follows ("" or "/games"), with no slash at its end.
    std::string prefix;

    // The whole address as written back: ORIGIN then PREFIX.
    std::string Text() const { return origin + prefix; }

    // Reads TEXT; nothing, with the reason in WHY, when it is not an http or https address of a host (and an
    // optional port and path) alone.
    static std::optional<ServerAddress> Parse(std::string_view text, std::string& why);
};

} // namespace engine
