/*
 * Runs the GUI pass through gui.Frame for both ways of drawing, and remakes the GUI's textures
 * after a device reset.
 */
#include "engine/render/GuiLayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {

bool GuiLayer::ProcessEvent(const SDL_Event& event)
{
    // After this event SDL needs textures created anew; SDL_RENDER_TARGETS_RESET, which loses only
    // target contents, is passed over.
    if (event.type == SDL_RENDER_DEVICE_RESET)
        gui.RemakeTextures();
    return false;
}

void GuiLayer::Draw(Scene& scene, const std::function<void()>& guiPass) { DrawOver(scene, guiPass, {}); }

void GuiLayer::DrawOver(Scene& /*scene*/, const std::function<void()>& guiPass,
                        const std::function<void()>& beforeDrawing)
{
    Runtime& runtime = Runtime::Current();
    // Overwritten on each pass, so FrameChanged answers for the latest one only.
    drewSomething = gui.Frame(runtime.input(), Screen::width(), Screen::height(),
                              static_cast<float>(runtime.clock().deltaTime), guiPass, beforeDrawing);
}

} // namespace engine
