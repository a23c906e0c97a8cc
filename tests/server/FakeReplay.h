#pragma once

#include <nlohmann/json.hpp>

#include "server/GameReplayer.h"

namespace server::tests {

// A stand-in for the game's rules where a test is about the service, not the game: every drop scores
// 10, the game is over when its log ends with a drop, and each tool intent counts as a tool bought.
inline ReplayedGame FakeReplay(const GameStart&, const std::vector<game::Intent>& intents)
{
    ReplayedGame game;
    for (const game::Intent& intent : intents) {
        game.turns += intent.kind == game::IntentKind::Drop;
        game.destroys += intent.kind == game::IntentKind::Destroy;
        game.exchanges += intent.kind == game::IntentKind::Exchange;
    }
    game.score = 10 * game.turns;
    game.over = !intents.empty() && intents.back().kind == game::IntentKind::Drop;
    return game;
}

// A log of the stand-in's rules that scores `score` (a multiple of 10).
inline nlohmann::json FakeLog(int64_t score, int64_t wallet = 500)
{
    nlohmann::json intents = nlohmann::json::array();
    for (int64_t i = 0; i < score / 10; ++i)
        intents.push_back("drop");
    return {{"wallet", wallet}, {"intents", intents}};
}

} // namespace server::tests
