#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string_view>

struct ImDrawData;
struct ImFontAtlas;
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
    // Starts making the GUI, with the default style and the bundled CJK font when there is one; it is ready by
    // the first pass.
    explicit ImGuiLayer(SDL_Renderer* renderer);
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    // Runs one GUI pass: feeds the pointer of this frame, runs guiPass inside a full-screen
    // window of the given size, and draws what it made onto the renderer.
    void Frame(const Input& input, float screenWidth, float screenHeight, float deltaTime,
               const std::function<void()>& guiPass);

    // Makes the font's texture again, the renderer having lost the one it had.
    void RemakeTextures();

    // Whether the GUI font has a glyph for every character of the UTF-8 text.
    bool CanShow(std::string_view text);

private:
    // Makes the context, once its font is ready; nothing when it is made.
    void Ready();
    void FeedPointer(const Input& input, float screenHeight);
    void Render(float screenWidth, float screenHeight);
    // Moves the drawn GUI onto the letterboxed screen of a window whose shape differs from the screen's.
    void ShiftIntoLetterbox(ImDrawData& data);

    SDL_Renderer* renderer;
    std::future<std::unique_ptr<ImFontAtlas>> fonts;
    std::unique_ptr<ImFontAtlas> atlas;
    ImGuiContext* context = nullptr;
    // A press and release that came in the same frame: the press is shown now, the release next frame.
    bool releasePending = false;
};

} // namespace engine
