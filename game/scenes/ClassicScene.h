#pragma once

namespace game {

// Builds the Classic scene: the classic falling-block game and the back key that leaves it.
void BuildClassicScene();

} // namespace game
