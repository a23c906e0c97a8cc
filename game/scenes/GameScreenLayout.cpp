#include "game/scenes/GameScreenLayout.h"

namespace game {

void BuildGameScreen(int) {}

} // namespace game
