#pragma once

#include <optional>

#include "engine/automation/Json.h"

namespace game {

// The `classic` dump section: the well, the pieces, the score and the flags of the classic
// game, or nothing outside the Classic scene.
std::optional<engine::Json> ClassicDump();

// Registers the `classic` dump section.
void RegisterClassicAutomation();

} // namespace game
