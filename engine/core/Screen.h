#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

// What covers each edge of the window (a notch, rounded corners, a home indicator), in the window's points
// (a page's CSS pixels), as the system reports it.
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
};

// The screen as the game sees it: 720 pixels wide, its height following the window (1280 headless), and
// the part of it that nothing of the phone covers, which controls and numbers stay inside.
class Screen {
public:
    static float width();
    static float height();
    // The part of the screen no notch, corner or home indicator covers, in screen pixels (origin bottom-left,
    // y up, whole pixels); the whole screen on the desktop and headless.
    static Rect safeArea();

    // Sets what covers the window's edges; the platform that shows the game sets it (a page, from its
    // safe-area insets), and a window then keeps its screen's controls clear of it.
    static void SetWindowInsets(Insets insets);
    // What covers the window's edges; none until the platform says.
    static Insets windowInsets();
    // Gives everything around the game's screen this colour: the bars beside a letterboxed screen and, on a
    // phone, the system's own bars (a browser's toolbar, the status bar). The scene's colour theme sets it.
    static void SetSurroundColor(Color color);
    // The colour around the screen; the platform's dark backdrop until a theme sets one.
    static Color surroundColor();

    // The safe area of a SCREENHEIGHT-high screen letterboxed into the middle of a WINDOW-sized window (in
    // points) whose edges INSETS cover: the screen's part that lies inside the window's uncovered part.
    static Rect SafeAreaFor(Vector2 window, float screenHeight, Insets insets);
};

} // namespace engine
