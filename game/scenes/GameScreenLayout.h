#pragma once

namespace game {

// Builds the UI half of a game scene (labels, clock, tool buttons, panels) for a game mode (0 domino, 1 number).
void BuildGameScreen(int mode);

} // namespace game
