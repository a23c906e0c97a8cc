#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/board/GameMode.h"

namespace server {

// A game the server has handed a seed for: whose it is, its mode and board, and whether it was posted.
struct IssuedGame {
    int64_t id = 0;
    int64_t player = 0;
    game::GameMode mode = game::GameMode::domino;
    // "all", or the UTC day of a daily challenge.
    std::string board;
    int64_t seed = 0;
    // The coins a daily game starts with, set by the server; none for the all-time board.
    std::optional<int64_t> wallet;
    bool posted = false;
};

} // namespace server
