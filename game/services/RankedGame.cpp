/*
 * Starts a game from a service-issued seed when one is in hand, then packs what the finished game
 * reports into the log posted for it.
 */
#include "game/services/RankedGame.h"

#include <utility>

#include "engine/services/Services.h"
#include "game/board/IntentText.h"

namespace game {

namespace {
std::string ModeName(GameMode mode) { return mode == GameMode::domino ? "domino" : "number"; }
} // namespace

RankedGame::RankedGame(GameMode mode, std::string board) : mode(mode), board(std::move(board)) {}

void RankedGame::Begin(MergeGame& game, int coins)
{
    // Each begin overwrites the last seed, so a game begun without one cannot be logged under its
    // predecessor's.
    seed = engine::Services::Games().TakeSeed(ModeName(mode), board);
    // A wallet sent with the seed replaces the player's coins; the skins carry over.
    if (seed)
        game = MergeGame(mode, seed->seed, static_cast<int>(seed->wallet.value_or(coins)), game.Skins());
}

engine::GamesService::GameLog RankedGame::Log(const MergeGame& game) const
{
    engine::GamesService::GameLog log;
    // A resumed game's intents go on from its saved board, which its seed does not give.
    log.resumed = game.Resumed();
    if (!log.resumed)
        log.seed = seed;
    log.wallet = game.StartCoins();
    log.score = game.Score();
    for (const Intent& intent : game.Intents())
        log.intents.push_back(IntentText::Encode(intent));
    return log;
}

} // namespace game
