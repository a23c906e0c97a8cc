#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Keeps the board centred in the room the game screen leaves it: inside the safe area, between the top bar
// and the tool bar. The screen is always tall enough for the board at its scale (a window with a notch and
// a home indicator gets a taller screen), so only the centre moves; on a screen with nothing covering it
// the camera stays where it always was. Sits on the game scene's camera.
class BoardFit : public engine::Component {
public:
    // The height of the top bar and of the tool bar, in screen pixels.
    float barHeight = 0;

    // Centres the camera before the first frame's updates, so that they and the first picture see the board
    // in its place.
    void Start() override;
    // Centres it again when the screen or its safe area changed.
    void Update() override;

private:
    void Fit();

    engine::Rect fittedTo;
    float fittedHeight = 0;
};

} // namespace game
