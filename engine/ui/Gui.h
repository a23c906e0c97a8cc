#pragma once

#include <functional>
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

    // The look controls are drawn in. Until a scene gives its own (a colour theme), and after
    // ResetStyle, the GUI's default style draws them, flat and square.
    struct Style {
        // Labels.
        Color text;
        // An empty box's fill, and the colour of a box too thin to have an inside (a rule).
        Color box;
        Color border;
        // A box that carries a text (a filled cell) and its text.
        Color filled;
        Color filledText;
        // A button's face in its three states, its caption, and the darker lip under its face.
        Color button;
        Color buttonHovered;
        Color buttonActive;
        Color buttonText;
        Color buttonLip;
        // A soft shadow under raised faces (buttons, filled boxes), a highlight along the top of a filled box's
        // face, and a shadow a little under label and caption texts: clear for none.
        Color shadow = Color::Clear();
        Color sheen = Color::Clear();
        Color textShadow = Color::Clear();
        // Corner radius of boxes and buttons, in pixels (small tiles round less: at most 0.22 of the shorter side).
        float rounding = 0;
        // Text size of labels and captions in pixels; a control lower than that shows its text at its own height.
        float textPixels = 20;
    };
    static void SetStyle(const Style& style);
    static void ResetStyle();

    // Appends every control asked for from now on to `into` (in or out of a pass, in drawing
    // order), until called again; null stops it. Tests and tools read a screen's layout so.
    static void RecordInto(std::vector<Element>* into);

    // For the GUI layer: while its pass runs, the first control asked for calls BEGIN, which begins the GUI's
    // frame (made only then, so that a pass that asks for nothing costs nothing); null when no pass runs.
    static void OnFirstControl(std::function<void()> begin);
};

} // namespace engine
