#include "engine/ui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Gui.h"

namespace engine {

namespace {

// The glyphs are made large, so that a control that asks for large text (a scene's own style) shows it
// sharp; without one, text is drawn at the default size.
constexpr float atlasPixels = 32;
constexpr float defaultPixels = 20;

// The game's own Latin face with the bundled subset of a CJK face merged in for the Chinese texts. Without
// the Latin face the CJK subset (printable ASCII included) serves alone; without the subset the GUI keeps
// ImGui's built-in font and Chinese text shows as boxes.
void LoadFonts(ImGuiIO& io)
{
    const std::filesystem::path fonts = Resources::Directory() / "fonts";
    const std::filesystem::path latin = fonts / "DejaVuSans.ttf";
    const std::filesystem::path cjk = fonts / "cjk-subset.ttf";
    std::error_code error;
    ImFontConfig config;
    config.OversampleH = 1;
    ImFont* font = nullptr;
    if (std::filesystem::exists(latin, error)) {
        static const ImWchar latinRanges[] = {0x0020, 0x00FF, 0};
        font = io.Fonts->AddFontFromFileTTF(latin.string().c_str(), atlasPixels, &config, latinRanges);
    }
    if (std::filesystem::exists(cjk, error)) {
        config.MergeMode = font != nullptr;
        // Only the glyphs the subset holds are packed, so the full ranges cost nothing; merged, it gives only
        // what the Latin face lacks.
        static const ImWchar cjkRanges[] = {0x0020, 0x00FF, 0x3000, 0x30FF, 0x4E00, 0x9FFF, 0xFF00, 0xFFEF, 0};
        const ImWchar* ranges = config.MergeMode ? cjkRanges + 2 : cjkRanges;
        if (ImFont* merged = io.Fonts->AddFontFromFileTTF(cjk.string().c_str(), atlasPixels, &config, ranges))
            font = merged;
    } else {
        Debug::Log("GUI: no CJK font at " + cjk.string() + (font ? ", Chinese text shows as boxes" : ", using the built-in font"));
    }
    if (!font) {
        io.Fonts->AddFontDefault();
        return;
    }
    font->Scale = defaultPixels / atlasPixels;
}

// The full-screen window that hosts every control of a pass.
void BeginScreen(ImVec2 size)
{
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav);
    ImGui::PopStyleVar(2);
}

} // namespace

// Nothing is made until a pass first asks for a control: a game that shows no GUI never draws its glyphs.
ImGuiLayer::ImGuiLayer(SDL_Renderer* target) : renderer(target) {}

void ImGuiLayer::Ready()
{
    if (context)
        return;
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    LoadFonts(io);
    ImGui_ImplSDLRenderer_Init(renderer);
    // An empty first frame builds the font and lets the screen window exist before the first
    // real pass, so that a press in the very first frame already lands on a button.
    io.DisplaySize = ImVec2(720, 1280);
    io.DeltaTime = 1.0f / 60;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    BeginScreen(io.DisplaySize);
    ImGui::End();
    ImGui::EndFrame();
    // The font's texture now holds its pixels; the atlas builds them again should it be asked for them.
    io.Fonts->ClearTexData();
}

void ImGuiLayer::RemakeTextures()
{
    if (!context)
        return;
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    // The atlas builds its pixels again for the new texture, which then holds them alone.
    ImGui_ImplSDLRenderer_CreateFontsTexture();
    ImGui::GetIO().Fonts->ClearTexData();
}

ImGuiLayer::~ImGuiLayer()
{
    if (!context)
        return;
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(context);
}

void ImGuiLayer::FeedPointer(const Input& input, float screenHeight)
{
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 pointer = input.Pointer();
    io.MousePos = ImVec2(pointer.x, screenHeight - pointer.y);
    if (releasePending) {
        io.MouseDown[0] = false;
        releasePending = false;
        return;
    }
    io.MouseDown[0] = input.ButtonDown(0) || input.ButtonHeld(0);
    releasePending = input.ButtonDown(0) && !input.ButtonHeld(0);
}

void ImGuiLayer::Begin(const Input& input, float screenWidth, float screenHeight, float deltaTime)
{
    Ready();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(screenWidth, screenHeight);
    io.DeltaTime = std::max(deltaTime, 1e-4f);
    FeedPointer(input, screenHeight);

    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    BeginScreen(io.DisplaySize);
}

bool ImGuiLayer::Frame(const Input& input, float screenWidth, float screenHeight, float deltaTime,
                       const std::function<void()>& guiPass, const std::function<void()>& beforeDrawing)
{
    bool begun = false;
    Gui::OnFirstControl([&] {
        if (beforeDrawing)
            beforeDrawing();
        Begin(input, screenWidth, screenHeight, deltaTime);
        begun = true;
    });
    guiPass();
    Gui::OnFirstControl(nullptr);
    if (!begun)
        return false;
    ImGui::SetCurrentContext(context);
    ImGui::End();
    ImGui::Render();
    Render(screenWidth, screenHeight);
    const ImDrawData* drawn = ImGui::GetDrawData();
    return drawn && drawn->TotalVtxCount > 0;
}

bool ImGuiLayer::CanShow(std::string_view text)
{
    Ready();
    ImGui::SetCurrentContext(context);
    const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        unsigned int c = 0;
        at += ImTextCharFromUtf8(&c, at, end);
        if (c == 0 || !font->FindGlyphNoFallback(static_cast<ImWchar>(c)))
            return false;
    }
    return true;
}

void ImGuiLayer::ShiftIntoLetterbox(ImDrawData& data)
{
    // The SDL_Renderer backend clears the viewport, whose offset is what centres a logical size in a window of
    // another shape; without it the screen would be drawn at the window's top-left corner, beside its place.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (viewport.x == 0 && viewport.y == 0)
        return;
    const ImVec2 offset(static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    // The backend clips to the display's size; the shifted screen ends that much further.
    data.DisplaySize = ImVec2(data.DisplaySize.x + offset.x, data.DisplaySize.y + offset.y);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        ImDrawList& list = *data.CmdLists[n];
        for (ImDrawVert& vertex : list.VtxBuffer)
            vertex.pos = ImVec2(vertex.pos.x + offset.x, vertex.pos.y + offset.y);
        for (ImDrawCmd& command : list.CmdBuffer)
            command.ClipRect = ImVec4(command.ClipRect.x + offset.x, command.ClipRect.y + offset.y,
                                      command.ClipRect.z + offset.x, command.ClipRect.w + offset.y);
    }
}

void ImGuiLayer::Render(float screenWidth, float screenHeight)
{
    // A renderer without a logical size draws in output pixels: scale the GUI screen onto them.
    int logicalWidth = 0, logicalHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const bool rescale = logicalWidth == 0 && outputWidth > 0 && outputHeight > 0 &&
                         (outputWidth != static_cast<int>(screenWidth) || outputHeight != static_cast<int>(screenHeight));
    if (rescale)
        SDL_RenderSetScale(renderer, outputWidth / screenWidth, outputHeight / screenHeight);
    if (logicalWidth > 0)
        ShiftIntoLetterbox(*ImGui::GetDrawData());
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    if (rescale)
        SDL_RenderSetScale(renderer, scaleX, scaleY);
}

} // namespace engine
