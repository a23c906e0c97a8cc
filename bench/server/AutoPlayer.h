#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/board/GameMode.h"
#include "game/board/Intent.h"

namespace bench {

// Plays a merge game on the model alone (MergeGame, no engine), for the server's tests and figures, which
// need whole games to post: either at random (short games), or by trying every turn and column of each
// piece on a copy of the game and keeping the placement that leaves the lowest board (long games). Now
// and then, when the coins allow, it destroys the top block of the highest column.
class AutoPlayer {
public:
    enum class Style { random, greedy };

    // The intents the game took, from its start to its game over or to `maxTurns` drops, whichever is first.
    static std::vector<game::Intent> Play(game::GameMode mode, uint64_t seed, int wallet, Style style, uint64_t choices,
                                          int maxTurns = 100000);
};

} // namespace bench
