#pragma once

#include "engine/core/Component.h"

namespace game {

// A Back button over the classic game, for a phone that gives the player no back key or gesture of its own (an
// app on an iPhone's home screen): it leaves for the title, as the back key does. It stands at the top of the
// game's screen (the safe area), between the score and Pause, where a press moves no piece.
class ClassicBackButton : public engine::Component {
public:
    // Draws the button; a press loads the title scene.
    void OnGUI() override;
};

} // namespace game
