#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/board/GameMode.h"

namespace server {

// How the API and the database name the game modes: "domino" and "number".
std::string ModeName(game::GameMode mode);
// The mode a name stands for, if any.
std::optional<game::GameMode> ModeNamed(std::string_view name);

} // namespace server
