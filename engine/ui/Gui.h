#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Immediate-mode GUI controls for OnGUI. Rectangles are GUI rectangles: (x, y) is the top-left
// corner on the 720-wide screen, y grows downward. Outside a GUI pass every call does nothing.
class Gui {
public:
    // Draws a button; true in the pass in which the pointer is released over it after pressing it.
    static bool Button(Rect topLeftRect, std::string_view text);
    // Draws text from the rectangle's top-left corner, wrapped to its width and clipped to it.
    static void Label(Rect topLeftRect, std::string_view text);
    // Draws a framed box with its text centred in it.
    static void Box(Rect topLeftRect, std::string_view text);
};

} // namespace engine
