#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/board/GameMode.h"
#include "game/board/Intent.h"
#include "server/ReplayedGame.h"

namespace server {

// How a game begins: its seed, its mode and the coins it starts with.
struct GameStart {
    uint64_t seed = 0;
    game::GameMode mode = game::GameMode::domino;
    int64_t wallet = 0;
};

// Plays a posted game again from its start and its intents, by the game's own rules.
using GameReplayer = std::function<ReplayedGame(const GameStart& start, const std::vector<game::Intent>& intents)>;

} // namespace server
