/*
 * Runs five registration functions in a fixed order behind one call, so a caller depends on none
 * of the separate automation headers.
 */
#include "game/scenes/GameAutomation.h"

#include "game/scenes/BoardAutomation.h"
#include "game/scenes/ClassicAutomation.h"
#include "game/scenes/ScreenAutomation.h"
#include "game/services/ServiceAutomation.h"
#include "game/title/TitleAutomation.h"

namespace game {

void RegisterGameAutomation()
{
    RegisterBoardAutomation();
    RegisterClassicAutomation();
    RegisterScreenAutomation();
    RegisterServiceAutomation();
    RegisterTitleAutomation();
}

} // namespace game
