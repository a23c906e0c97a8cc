#pragma once

namespace game {

// Builds the title scene: the title image, the three play buttons, the share, rate, leaderboard, store and
// tutorial buttons, one swatch button per colour theme, the title screen's controller and the restart script.
void BuildTitleScene();

} // namespace game
