#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

// Immediate-mode GUI controls for OnGUI. Rectangles are GUI rectangles: (x, y) is the top-left
// corner on the 720-wide screen, y grows downward. Outside a GUI pass of the GUI layer nothing
// is drawn and no button is clicked.
class Gui {
public:
    // One control as it was asked for in a pass: what it is, where, and its text.
    struct Element {
        enum class Kind { Button, Label, Box };
        Kind kind = Kind::Box;
        Rect topLeftRect;
        std::string text;
    };

    // Draws a button; true in the pass in which the pointer is released over it after pressing it.
    static bool Button(Rect topLeftRect, std::string_view text);
    // Draws text from the rectangle's top-left corner, wrapped to its width and clipped to it.
    static void Label(Rect topLeftRect, std::string_view text);
    // Draws a framed box with its text centred in it.
    static void Box(Rect topLeftRect, std::string_view text);

    // The colours controls are drawn in. Until a scene gives its own (a colour theme), and after
    // ResetColors, the GUI's default style draws them.
    struct Colors {
        Color text;
        // A box's fill; a translucent fill makes a box drawn twice on one rectangle stand out.
        Color box;
        Color border;
        Color button;
        Color buttonHovered;
        Color buttonActive;
    };
    static void SetColors(const Colors& colors);
    static void ResetColors();

    // Appends every control asked for from now on to `into` (in or out of a pass, in drawing
    // order), until called again; null stops it. Tests and tools read a screen's layout so.
    static void RecordInto(std::vector<Element>* into);
};

} // namespace engine
