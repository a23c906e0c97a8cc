#pragma once

namespace game {

// Registers the `title` dump section ({"themeIndex"} in the title scene) and the `tutorial` key of the
// `game` dump ({"shown", "caption", "dir"} in a game scene with a tutorial).
void RegisterTitleAutomation();

} // namespace game
