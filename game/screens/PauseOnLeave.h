#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UIManager;

// Pauses a game in play when the player goes to another window: the pause panel opens as its button opens it,
// and waits over the held game for the player's return.
class PauseOnLeave : public engine::Component {
public:
    // The game screen whose pause panel opens.
    engine::Ref<UIManager> screen;

    // Opens the pause panel in the frame the window loses the focus, unless a panel is up or the game is over.
    void Update() override;
};

} // namespace game
