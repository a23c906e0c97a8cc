#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// One thing the platform (a window, a phone, a script) reports for the next frame.
struct InputEvent {
    // FocusLost and FocusGained: the window has gone behind another, or come back in front, on a desktop.
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Background,
        Foreground,
        Quit,
        Resize,
        FocusLost,
        FocusGained
    };
    Type type = Type::PointerMove;
    int button = 0;         // pointer button: 0 primary, 2 middle
    Vector2 position;       // screen pixels, origin bottom-left, y up; for Resize the new size
    Key key = Key::Escape;
};

} // namespace engine
