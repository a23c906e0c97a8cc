#pragma once

#include "engine/core/Ref.h"
#include "game/board/PressOwner.h"

namespace game {

class UIManager;

// The one answer to "who owns this press" on a game screen, asked in order: a full-screen overlay, an
// open panel (the screen's uiState), a UI control under the point, and otherwise the board. The piece
// and the tools only act on presses routed to the board.
class PressRouter {
public:
    // The screen whose panels and controls lie over the board.
    engine::Ref<UIManager> screen;

    // Who this frame's input goes to.
    PressOwner Owner() const;
    // A panel is open: the board answers no pointer, pressed or released, while it is.
    bool PanelOpen() const;
};

} // namespace game
