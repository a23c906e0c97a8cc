/*
 * Splits the text of a web address into an origin and a path prefix, and refuses whatever does not
 * fit that form. Parse works from left to right: the scheme, then the part up to the first slash,
 * which ReadHost checks as host and port, then the path. The first check that fails writes its
 * reason and ends the parse, so a result comes back only when every part has passed.
 */
#include "engine/services/ServerAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {
bool Fail(std::string& why, const char* reason)
{
    why = reason;
    return false;
}

bool IsHostCharacter(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // have for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// HOST is a name or an address in brackets (IPv6), and PORT, when there is one, is 1 to 65535.
bool ReadHost(std::string_view authority, std::string& why)
{
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        // A bracket closed at position 1 means "[]", with nothing between the brackets.
        if (close == std::string_view::npos || close == 1)
            return Fail(why, "its [IPv6 address] is not closed");
        const std::string_view inside = authority.substr(1, close - 1);
        if (!std::all_of(inside.begin(), inside.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }))
            return Fail(why, "its [IPv6 address] holds other characters than hex digits, colons and dots");
        // From here on only the port is left to check; the host check in the other branch does not
        // apply to a bracketed address.
        host = {};
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':'))
            return Fail(why, "its [IPv6 address] is followed by something else than a port");
        port = rest.empty() ? rest : rest.substr(1);
        if (rest == ":")
            return Fail(why, "its port is empty");
    } else {
        // Splits at the first colon, so an IPv6 address without brackets fails: "::1" has an empty
        // host, and "fe80::1" leaves ":1" as its port.
        const size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty())
                return Fail(why, "its port is empty");
        }
        if (host.empty())
            return Fail(why, "it names no host");
        if (!std::all_of(host.begin(), host.end(), IsHostCharacter))
            return Fail(why, "its host holds other characters than letters, digits, '-', '.' and '_'");
    }
    if (!port.empty()) {
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The end must be reached as well, since from_chars stops at the first character that is
        // no digit: "80x" reads as 80 with "x" left over. Too large a number sets the error.
        if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
            return Fail(why, "its port is not a number from 1 to 65535");
    }
    return true;
}

bool IsPathCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("/-._~%!$&'()*+,;=:").find(c) != std::string_view::npos;
}
} // namespace

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text, std::string& why)
{
    std::string_view rest;
    std::string scheme;
    for (const char* known : {"http://", "https://"}) {
        const std::string_view start(known);
        if (text.size() > start.size() &&
            std::equal(start.begin(), start.end(), text.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            scheme = known;
            rest = text.substr(start.size());
        }
    }
    if (scheme.empty()) {
        why = "it does not start with http:// or https://";
        return std::nullopt;
    }
    const size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    // Without a slash the path is empty, and a "?" or "#" straight after the host then fails the
    // host's character check.
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos) {
        why = "it holds a user name or password, which would be sent to the server in the clear";
        return std::nullopt;
    }
    if (!ReadHost(authority, why))
        return std::nullopt;
    if (!std::all_of(path.begin(), path.end(), IsPathCharacter)) {
        why = "its path holds a query, a fragment, a blank or another character a path does not take";
        return std::nullopt;
    }
    // Takes off all closing slashes: "/games//" becomes "/games" and "/" becomes "", so a request
    // path that starts with a slash can be appended.
    while (path.ends_with('/'))
        path.remove_suffix(1);
    ServerAddress address;
    address.origin = scheme + std::string(authority);
    address.prefix = std::string(path);
    return address;
}

} // namespace engine
