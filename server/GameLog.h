#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/Intent.h"

namespace server {

// A posted game's body, {"wallet": coins, "intents": [...]}: the coins the game started with and the
// intents the game took, in order, each a short text (game::IntentText). Anything else in the body, a claimed
// score among it, is never read.
class GameLog {
public:
    // The most intents a log may hold: far more than the longest game's moves, turns and drops.
    static constexpr size_t MaxIntents = 50000;
    // The most coins a game may start with.
    static constexpr int64_t MaxWallet = 1000000000;

    // Reads a posted body; throws ApiError, saying what is wrong, for a body that is not a log.
    static GameLog Decode(std::string_view body);
    // The body that posts this log.
    std::string Encode() const;

    int64_t wallet = 0;
    std::vector<game::Intent> intents;
};

} // namespace server
