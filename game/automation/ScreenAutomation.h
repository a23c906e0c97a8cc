#pragma once

#include "engine/automation/Json.h"

namespace game {

// The screen's keys of the `game` dump: toolPrice, toolClass, labels and panels.
void AddScreenDumpKeys(engine::Json& game);

// Has the `game` dump carry the screen's keys.
void RegisterScreenAutomation();

} // namespace game
