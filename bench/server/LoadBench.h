#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/board/GameMode.h"
#include "server/GameLog.h"

namespace bench {

// Many clients at once on loopback, each signing in and then, until the time is up, starting a game,
// playing it (`play`, on the seed the server gave) and posting it; then every player's best on the board
// is checked against what their posts answered. Beside it, the same clients asking the bare endpoint.
class LoadBench {
public:
    // Plays a whole game from its seed, mode and starting coins; its log.
    using Player = std::function<server::GameLog(int64_t seed, game::GameMode mode, int64_t wallet)>;

    // Loads the server at 127.0.0.1:`port` with `clients` clients for `seconds`; prints the table's rows.
    // The bare endpoint gets `threads` threads, as the server was started with. Returns false when any
    // request failed or a posted game is missing from the board.
    // `storage` names the server's database in the rows.
    static bool Run(int port, int threads, int clients, double seconds, const std::string& storage, const Player& play);
};

} // namespace bench
