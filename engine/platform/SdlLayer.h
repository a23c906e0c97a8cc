#pragma once

#include <functional>

union SDL_Event;

namespace engine {

class Scene;

// A part of the frame drawn with the SDL platform's renderer: the world and UI canvas, or the
// immediate-mode GUI. The platform makes its layers once its renderer exists and drops them
// before the renderer goes.
class SdlLayer {
public:
    virtual ~SdlLayer() = default;
    // Sees a window event before the game does; true keeps it from the game.
    virtual bool ProcessEvent(const SDL_Event& /*event*/) { return false; }
    // Draws this layer's part of the frame; the GUI layer runs guiPass inside it, once.
    virtual void Draw(Scene& scene, const std::function<void()>& guiPass) = 0;
    // Whether the last frame drawn differs from the one before; a loop with nothing else to do may rest while
    // no layer changes.
    virtual bool FrameChanged() const { return true; }
    // Something else drew over this layer's pixels: its next Draw draws all of them again.
    virtual void RedrawWhole() {}
};

} // namespace engine
