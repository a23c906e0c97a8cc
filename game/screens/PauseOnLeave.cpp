/*
 * Opens the pause panel when the window loses focus.
 */
#include "game/screens/PauseOnLeave.h"

#include "engine/input/Input.h"
#include "game/board/Phase.h"
#include "game/screens/UIManager.h"

namespace game {

void PauseOnLeave::Update()
{
    if (!engine::Input::LostFocus() || !screen)
        return;
    // Without a table the game counts as not over, so the panel still opens.
    const bool over = screen->table && screen->table->Game().GetPhase() == Phase::over;
    if (screen->pausePanel && !screen->uiState && !over)
        screen->ShowPanelScale(*screen->pausePanel);
}

} // namespace game
