#pragma once

#include <SDL.h>

#include "engine/platform/SdlLayer.h"
#include "engine/ui/ImGuiLayer.h"

namespace engine {

// The immediate-mode GUI pass over the scene, fed with the current runtime's input and frame time.
class GuiLayer : public SdlLayer {
public:
    explicit GuiLayer(SDL_Renderer* renderer) : gui(renderer) {}

    // Makes the GUI's font texture again when the renderer has lost its textures.
    bool ProcessEvent(const SDL_Event& event) override;
    void Draw(Scene& scene, const std::function<void()>& guiPass) override;
    // Puts the layers below on the target only once the pass asks for a control.
    void DrawOver(Scene& scene, const std::function<void()>& guiPass,
                  const std::function<void()>& beforeDrawing) override;
    // An immediate-mode GUI is remade by code every pass, so any pass that drew something counts as a change.
    bool FrameChanged() const override { return drewSomething; }

private:
    ImGuiLayer gui;
    bool drewSomething = false;
};

} // namespace engine
