#pragma once

namespace game {

// Registers the game's script commands and state-dump sections with engine::Automation; the app calls it once.
void RegisterGameAutomation();

} // namespace game
