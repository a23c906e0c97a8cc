#include "game/services/GooglePlayGameService.h"

namespace game {

void GooglePlayGameService::PostLeaderboard(int, const std::string&) {}
void GooglePlayGameService::ShowLeaderboarUI() {}

} // namespace game
