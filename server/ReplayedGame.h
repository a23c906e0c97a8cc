#pragma once

#include <cstdint>

namespace server {

// What the server's own replay of a posted game found: the only figures a board ever shows.
struct ReplayedGame {
    // The game reached its game over.
    bool over = false;
    int64_t score = 0;
    // Pieces dropped.
    int64_t turns = 0;
    // Tools the game paid for.
    int64_t destroys = 0;
    int64_t exchanges = 0;
};

} // namespace server
