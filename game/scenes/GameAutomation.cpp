#include "game/scenes/GameAutomation.h"

#include "game/scenes/BoardAutomation.h"
#include "game/scenes/ClassicAutomation.h"
#include "game/services/ServiceAutomation.h"

namespace game {

void RegisterGameAutomation()
{
    RegisterBoardAutomation();
    RegisterClassicAutomation();
    RegisterServiceAutomation();
}

} // namespace game
