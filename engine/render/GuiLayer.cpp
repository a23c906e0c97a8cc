#include "engine/render/GuiLayer.h"

#include <imgui.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {

void GuiLayer::Draw(Scene& /*scene*/, const std::function<void()>& guiPass)
{
    Runtime& runtime = Runtime::Current();
    gui.Frame(runtime.input(), Screen::width(), Screen::height(), static_cast<float>(runtime.clock().deltaTime),
              guiPass);
    const ImDrawData* drawn = ImGui::GetDrawData();
    drewSomething = drawn && drawn->TotalVtxCount > 0;
}

} // namespace engine
