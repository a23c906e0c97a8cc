#pragma once

#include <optional>

#include "engine/automation/Json.h"

namespace game {

// The "services" section of the state dump: the ad manager and what the local ad client has
// counted, the local games service's sign-in and leaderboard, and the last share.
std::optional<engine::Json> ServicesDump();
// Adds the "services" dump section.
void RegisterServiceAutomation();

} // namespace game
