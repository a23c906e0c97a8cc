#pragma once

#include <optional>
#include <string>

#include "engine/services/GamesService.h"
#include "game/board/GameMode.h"
#include "game/board/MergeGame.h"

namespace game {

// A game scene's game as the games service ranks it: a game that begins from a seed the service issued is played
// from that seed, with the coins the service gives it (the day's challenge) or the player's own, and its log
// (the seed, those coins and the intents the game took) is what the service plays again to rank it. A game begun
// without such a seed plays as usual and is not ranked.
class RankedGame {
public:
    // The service's boards: all time, and the day's challenge.
    static constexpr const char* AllTime = "all";
    static constexpr const char* Daily = "daily";

    // The games of MODE in a scene that posts to BOARD.
    RankedGame(GameMode mode, std::string board);

    // A new game in GAME, which the scene made with COINS: the service's seed for it when one is in hand (the game
    // is made again from it), else none. Never waits.
    void Begin(MergeGame& game, int coins);
    // The game began from the service's seed.
    bool HasSeed() const { return seed.has_value(); }
    const std::string& Board() const { return board; }
    // The log that posts GAME (without a seed when it began without one).
    engine::GamesService::GameLog Log(const MergeGame& game) const;

private:
    GameMode mode;
    std::string board;
    std::optional<engine::GamesService::GameSeed> seed;
};

} // namespace game
