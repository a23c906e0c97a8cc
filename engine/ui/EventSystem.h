#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Input;
class Scene;
class UIButton;

// Sends the pointer to the UI: a press on a control is the control's; a release over the
// control that was pressed clicks it. Controls made later lie on top, and a raycast-target
// image (a panel's backdrop) takes the presses meant for the controls beneath it. A full-screen
// overlay takes the whole frame's input, keys included; the back key goes to the overlay.
class EventSystem {
public:
    // Frame step 1, after input: marks presses over the UI, clicks buttons, and lets an overlay take the input.
    void Dispatch(Scene& scene, Input& input);
    // The clickable button a press at the screen point lands on, or nullptr when it lands on nothing or on a backdrop.
    static UIButton* ButtonAt(Scene& scene, Vector2 point);
    // Whether a tap at the button's centre clicks it: it is clickable, its centre is on screen and nothing covers it there.
    static bool Reaches(Scene& scene, UIButton& button);

private:
    Ref<UIButton> pressedButton;
};

} // namespace engine
