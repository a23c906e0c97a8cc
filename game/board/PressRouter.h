#pragma once

#include <functional>

#include "game/board/PressOwner.h"

namespace game {

// The one answer to "who owns this press" on a game screen, asked in order: a full-screen overlay, an
// open panel (the screen's uiState), a UI control under the point, and otherwise the board. The piece
// and the tools only act on presses routed to the board.
class PressRouter {
public:
    // Whether a panel of the screen lying over the board is up (the screen's uiState), handed over when the
    // scene is built.
    std::function<bool()> panelOpen;

    // Who this frame's input goes to.
    PressOwner Owner() const;
    // A panel is open: the board answers no pointer, pressed or released, while it is.
    bool PanelOpen() const;
};

} // namespace game
