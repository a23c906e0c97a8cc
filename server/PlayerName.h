#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// A player's display name: 1 to 16 letters (A-Z, a-z), digits and spaces, with at least one letter or
// digit. Names never hold anything a board, a page or a log could read as markup or control.
class PlayerName {
public:
    static constexpr size_t MaxLength = 16;

    // Why `name` cannot be a display name, or nothing when it can.
    static std::optional<std::string> Problem(std::string_view name);
    // The name of a player who has not chosen one: "Player " and four digits.
    static std::string Generated();
};

} // namespace server
