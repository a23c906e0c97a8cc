#pragma once

#include <cstdint>
#include <string>

namespace server {

// One player's line on a board: their best game's score and the tools that game bought. Equal scores
// share a rank (1, 2, 2, 4); among them the one posted first stands higher.
struct BoardRow {
    int64_t rank = 0;
    int64_t player = 0;
    std::string name;
    int64_t score = 0;
    int64_t destroys = 0;
    int64_t exchanges = 0;
    // When the best game was posted (Unix seconds): the order among equal scores.
    int64_t postedAt = 0;
};

} // namespace server
