#pragma once

#include <string>
#include <string_view>

namespace server {

// A player's secret: 128 random bits as 32 hex digits. The server keeps only its hash (SHA-256): with
// that many bits a hash cannot be turned back by trying tokens, and a copy of the database signs no one in.
class Token {
public:
    // A new token.
    static std::string New();
    // True when `token` has a token's form (32 lower-case hex digits).
    static bool WellFormed(std::string_view token);
    // The token's SHA-256, as hex: what the database keeps and looks players up by.
    static std::string Hash(std::string_view token);
};

} // namespace server
