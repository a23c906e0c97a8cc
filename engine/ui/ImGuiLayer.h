#pragma once

#include <functional>
#include <string_view>

struct ImDrawData;
struct ImGuiContext;
struct SDL_Renderer;

namespace engine {

class Input;

// The engine's immediate-mode GUI: a Dear ImGui context fed from the frame's Input and drawn onto
// an SDL_Renderer (a window's, or the offscreen software target of headless runs), in GUI
// coordinates: the 720-wide screen, origin top-left, y down. The SDL platforms' GUI layer
// (engine/render/GuiLayer) runs one Frame at draw step 8.
class ImGuiLayer {
public:
    // A GUI with the default style and the bundled CJK font when there is one, made when a pass first asks for a
    // control.
    explicit ImGuiLayer(SDL_Renderer* renderer);
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    // Runs one GUI pass: runs guiPass, and once it asks for a control, feeds the pointer of this frame and hosts
    // the controls in a full-screen window of the given size; then draws what they made onto the renderer. True
    // when something was drawn. A pass that asks for no control leaves the renderer and the GUI as they were;
    // beforeDrawing, when given, runs once a pass has asked for one, before the GUI draws.
    bool Frame(const Input& input, float screenWidth, float screenHeight, float deltaTime,
               const std::function<void()>& guiPass, const std::function<void()>& beforeDrawing = {});

    // Makes the font's texture again, the renderer having lost the one it had.
    void RemakeTextures();

    // Whether the GUI font has a glyph for every character of the UTF-8 text.
    bool CanShow(std::string_view text);

private:
    // Makes the context; nothing when it is made.
    void Ready();
    // Begins the GUI's frame for a pass.
    void Begin(const Input& input, float screenWidth, float screenHeight, float deltaTime);
    void FeedPointer(const Input& input, float screenHeight);
    void Render(float screenWidth, float screenHeight);
    // Moves the drawn GUI onto the letterboxed screen of a window whose shape differs from the screen's.
    void ShiftIntoLetterbox(ImDrawData& data);

    SDL_Renderer* renderer;
    ImGuiContext* context = nullptr;
    // A press and release that came in the same frame: the press is shown now, the release next frame.
    bool releasePending = false;
};

} // namespace engine
