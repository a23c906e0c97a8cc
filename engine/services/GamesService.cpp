/*
 * Default answers for a service without seeds: none to take, posts dropped.
 */
#include "engine/services/GamesService.h"

namespace engine {

std::optional<GamesService::GameSeed> GamesService::TakeSeed(const std::string&, const std::string&) { return std::nullopt; }

void GamesService::PostGame(GameLog) {}

} // namespace engine
