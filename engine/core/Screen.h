#pragma once

namespace engine {

// The screen as the game sees it: 720 pixels wide, its height following the window (1280 headless).
class Screen {
public:
    static float width();
    static float height();
};

} // namespace engine
