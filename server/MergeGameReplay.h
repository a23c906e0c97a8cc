#pragma once

#include <vector>

#include "game/board/Intent.h"
#include "server/GameReplayer.h"
#include "server/ReplayedGame.h"

namespace server {

// The server's replay: the game's own MergeGame, from the seed and the coins, each intent taken as the game
// takes it (those its rules ignore do nothing) and each turn settled at once.
class MergeGameReplay {
public:
    // The game the log plays: its score, its drops, the tools it paid for, and whether it ended.
    static ReplayedGame Replay(const GameStart& start, const std::vector<game::Intent>& intents);
};

} // namespace server
