#pragma once

#include "engine/core/Component.h"

namespace game {

// Pauses a game in play when the player goes to another window: the pause panel opens as its button opens it,
// and waits over the held game for the player's return.
class PauseOnLeave : public engine::Component {
public:
    // Opens the pause panel in the frame the window loses the focus, unless a panel is up or the game is over.
    void Update() override;
};

} // namespace game
