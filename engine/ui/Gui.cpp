#include "engine/ui/Gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>

namespace engine {

namespace {

std::vector<Gui::Element>* recorder = nullptr;
std::optional<Gui::Colors> colors;

ImVec4 ToImGui(Color c) { return {c.r, c.g, c.b, c.a}; }

// The scene's colours over the default style for the one control drawn while it lives.
class ColorScope {
public:
    ColorScope()
    {
        if (!colors)
            return;
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(colors->text));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImGui(colors->box));
        ImGui::PushStyleColor(ImGuiCol_Border, ToImGui(colors->border));
        ImGui::PushStyleColor(ImGuiCol_Button, ToImGui(colors->button));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToImGui(colors->buttonHovered));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToImGui(colors->buttonActive));
        pushed = 6;
    }
    ~ColorScope() { ImGui::PopStyleColor(pushed); }
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;

private:
    int pushed = 0;
};

void Record(Gui::Element::Kind kind, Rect topLeftRect, std::string_view text)
{
    if (recorder)
        recorder->push_back({kind, topLeftRect, std::string(text)});
}

// Only inside the frame of the GUI layer; the host window is the current window then.
bool InPass()
{
    const ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

ImVec2 TopLeft(Rect r) { return {r.x, r.y}; }
ImVec2 BottomRight(Rect r) { return {r.x + r.width, r.y + r.height}; }

// Buttons are told apart by the order they are drawn in within a pass, so a caption that
// changes on a click (Pause / Continue) keeps the same control.
int NextButtonId()
{
    // Kept in the screen window's own storage, so that every context counts from 0 in each pass.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID frameKey = ImGui::GetID("##buttonFrame");
    const ImGuiID countKey = ImGui::GetID("##buttonCount");
    if (storage->GetInt(frameKey, -1) != ImGui::GetFrameCount()) {
        storage->SetInt(frameKey, ImGui::GetFrameCount());
        storage->SetInt(countKey, 0);
    }
    const int id = storage->GetInt(countKey);
    storage->SetInt(countKey, id + 1);
    return id;
}

} // namespace

void Gui::RecordInto(std::vector<Element>* into) { recorder = into; }

void Gui::SetColors(const Colors& given) { colors = given; }

void Gui::ResetColors() { colors.reset(); }

bool Gui::Button(Rect topLeftRect, std::string_view text)
{
    Record(Element::Kind::Button, topLeftRect, text);
    if (!InPass() || topLeftRect.width <= 0 || topLeftRect.height <= 0)
        return false;
    const ColorScope scope;
    ImGui::PushID(NextButtonId());
    ImGui::SetCursorScreenPos(TopLeft(topLeftRect));
    // Drawn by hand over an invisible control, so that any caption shows whole (ImGui would hide "##...").
    const ImVec2 size{topLeftRect.width, topLeftRect.height};
    bool clicked = ImGui::InvisibleButton("button", size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImGuiCol fill = ImGui::IsItemActive() ? ImGuiCol_ButtonActive
                    : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                             : ImGuiCol_Button;
    const ImGuiStyle& style = ImGui::GetStyle();
    draw->AddRectFilled(TopLeft(topLeftRect), BottomRight(topLeftRect), ImGui::GetColorU32(fill), style.FrameRounding);
    ImGui::RenderTextClipped(TopLeft(topLeftRect), BottomRight(topLeftRect), text.data(), text.data() + text.size(),
                             nullptr, style.ButtonTextAlign);
    ImGui::PopID();
    return clicked;
}

void Gui::Label(Rect topLeftRect, std::string_view text)
{
    Record(Element::Kind::Label, topLeftRect, text);
    if (!InPass() || text.empty())
        return;
    const ColorScope scope;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(TopLeft(topLeftRect), BottomRight(topLeftRect), true);
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(), TopLeft(topLeftRect), ImGui::GetColorU32(ImGuiCol_Text),
                  text.data(), text.data() + text.size(), topLeftRect.width);
    draw->PopClipRect();
}

void Gui::Box(Rect topLeftRect, std::string_view text)
{
    Record(Element::Kind::Box, topLeftRect, text);
    if (!InPass())
        return;
    const ColorScope scope;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImGuiStyle& style = ImGui::GetStyle();
    draw->AddRectFilled(TopLeft(topLeftRect), BottomRight(topLeftRect), ImGui::GetColorU32(ImGuiCol_FrameBg),
                        style.FrameRounding);
    draw->AddRect(TopLeft(topLeftRect), BottomRight(topLeftRect), ImGui::GetColorU32(ImGuiCol_Border),
                  style.FrameRounding);
    if (!text.empty())
        ImGui::RenderTextClipped(TopLeft(topLeftRect), BottomRight(topLeftRect), text.data(),
                                 text.data() + text.size(), nullptr, ImVec2{0.5f, 0.5f});
}

} // namespace engine
