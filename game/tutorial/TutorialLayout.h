#pragma once

#include <functional>

namespace game {

// Adds the first-run tutorial to the game scene being built: a caption on a plate in the middle of the board
// and the gesture below it, above everything else on the screen but taking no presses. panelOpen tells whether
// one of the screen's panels is up.
void AddTutorial(std::function<bool()> panelOpen);

} // namespace game
