/*
 * Sets up the game's automation in one call, handing on to the registration of each area. The
 * screen and title steps add keys to the `game` section that the board step registers.
 */
#include "game/automation/GameAutomation.h"

#include "game/automation/BoardAutomation.h"
#include "game/automation/ClassicAutomation.h"
#include "game/automation/ScreenAutomation.h"
#include "game/automation/ServiceAutomation.h"
#include "game/automation/SoundAutomation.h"
#include "game/automation/TitleAutomation.h"

namespace game {

void RegisterGameAutomation()
{
    RegisterBoardAutomation();
    RegisterClassicAutomation();
    RegisterScreenAutomation();
    RegisterServiceAutomation();
    RegisterSoundAutomation();
    RegisterTitleAutomation();
}

} // namespace game
