#pragma once

#include <cstdint>
#include <string>

namespace server {

// A signed-in player as the database keeps them (the token only as its hash, elsewhere).
struct Player {
    int64_t id = 0;
    std::string name;
};

} // namespace server
