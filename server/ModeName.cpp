#include "server/ModeName.h"

namespace server {

std::string ModeName(game::GameMode mode)
{
    return mode == game::GameMode::domino ? "domino" : "number";
}

std::optional<game::GameMode> ModeNamed(std::string_view name)
{
    if (name == "domino")
        return game::GameMode::domino;
    if (name == "number")
        return game::GameMode::number;
    return std::nullopt;
}

} // namespace server
