#include "game/scenes/GameAutomation.h"

#include "game/scenes/BoardAutomation.h"
#include "game/scenes/ClassicAutomation.h"

namespace game {

void RegisterGameAutomation()
{
    RegisterBoardAutomation();
    RegisterClassicAutomation();
}

} // namespace game
