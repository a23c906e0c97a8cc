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
    // The same, over the layers below, which beforeDrawing puts on the target first: a layer that may draw nothing
    // calls it only once it will draw.
    virtual void DrawOver(Scene& scene, const std::function<void()>& guiPass, const std::function<void()>& beforeDrawing)
    {
        beforeDrawing();
        Draw(scene, guiPass);
    }
    // Puts this layer's picture on a target that does not keep it (once a frame); the layer draws its changes onto
    // a kept picture of its own, and a frame that looks as the one before need not be put on the target at all.
    virtual void ShowOnTarget() {}
    // Whether the last frame drawn differs from the one before; a loop with nothing else to do may rest while
    // no layer changes.
    virtual bool FrameChanged() const { return true; }
    // Something else drew over this layer's pixels: its next Draw draws all of them again.
    virtual void RedrawWhole() {}
};

} // namespace engine
