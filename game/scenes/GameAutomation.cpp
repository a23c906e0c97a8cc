#include "game/scenes/GameAutomation.h"

namespace game {

void RegisterGameAutomation() {}

} // namespace game
