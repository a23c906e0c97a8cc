#include "game/services/GooglePlayGameService.h"

#include <cstdint>

#include "engine/core/Debug.h"

namespace game {

void GooglePlayGameService::PostLeaderboard(int score, const std::string& id)
{
    // The service takes 64-bit scores; widening keeps the sign.
    auto wide = static_cast<int64_t>(score);
    engine::Debug::Log("games service: post " + std::to_string(wide) + " to " + id);
}

void GooglePlayGameService::ShowLeaderboarUI() { engine::Debug::Log("games service: show leaderboards"); }

} // namespace game
