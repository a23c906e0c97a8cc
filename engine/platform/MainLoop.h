#pragma once

#include <functional>

namespace engine {

class Runtime;
class WindowPlatform;

// The loop of a game in a window: frames follow the wall clock, paced by the display, and while nothing moves
// and nothing is due the loop rests (see FramePacer). On the desktop the loop is ours; in a web page the
// browser calls each frame.
class MainLoop {
public:
    // Runs frames until the game quits, then gives exitStatus() as the program's status: returned on the desktop,
    // passed to exit() in a page, where this never returns.
    static int Run(Runtime& runtime, WindowPlatform& window, const std::function<int()>& exitStatus);
    // Whether frames run from this loop now: a page's then run between the browser's own tasks, as a script's
    // (all of it one call of main) or a headless run's do not.
    static bool Running();
};

} // namespace engine
