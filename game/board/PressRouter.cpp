/*
 * Decides who gets a frame's press by testing owners in order of precedence; the first match wins.
 */
#include "game/board/PressRouter.h"

#include "engine/input/Input.h"

namespace game {

PressOwner PressRouter::Owner() const
{
    if (engine::Input::IsTakenByOverlay())
        return PressOwner::overlay;
    if (PanelOpen())
        return PressOwner::panel;
    if (engine::Input::IsPointerOverUI())
        return PressOwner::control;
    return PressOwner::board;
}

// An unset callback counts as no panel.
bool PressRouter::PanelOpen() const { return panelOpen && panelOpen(); }

} // namespace game
