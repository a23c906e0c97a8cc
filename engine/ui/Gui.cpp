#include "engine/ui/Gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

std::vector<Gui::Element>* recorder = nullptr;
std::optional<Gui::Style> style;

ImU32 ToImGui(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// The colour a shade darker, for the lip under a raised face.
Color Darker(Color c) { return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a}; }

void Record(Gui::Element::Kind kind, Rect topLeftRect, std::string_view text)
{
    if (recorder)
        recorder->push_back({kind, topLeftRect, std::string(text)});
}

std::function<void()> beginFrame;

// Only inside the frame of the GUI layer, which a pass begins with its first control; the host window is the
// current window then.
bool InPass()
{
    if (beginFrame)
        std::exchange(beginFrame, nullptr)();
    const ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

ImVec2 TopLeft(Rect r) { return {r.x, r.y}; }
ImVec2 BottomRight(Rect r) { return {r.x + r.width, r.y + r.height}; }

// Small tiles keep their corners nearly square, as the game's own tiles do.
float Radius(Rect r) { return std::min(style->rounding, std::min(r.width, r.height) * 0.22f); }

// TEXT at SIZE pixels in COLOR, clipped to R: centred in it, or from its top-left corner wrapped to its width.
void DrawText(Rect r, std::string_view text, float size, Color color, bool centred)
{
    ImFont* font = ImGui::GetFont();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    ImVec2 at = TopLeft(r);
    const float wrap = centred ? 0 : r.width;
    if (centred) {
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end);
        at = {std::floor(r.x + (r.width - extent.x) / 2), std::floor(r.y + (r.height - extent.y) / 2)};
    }
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(TopLeft(r), BottomRight(r), true);
    if (style->textShadow.a > 0) {
        const float drop = std::max(1.0f, std::round(size * 0.07f));
        draw->AddText(font, size, {at.x, at.y + drop}, ToImGui(style->textShadow), begin, end, wrap);
    }
    draw->AddText(font, size, at, ToImGui(color), begin, end, wrap);
    draw->PopClipRect();
}

// The soft shadow a raised face of R casts downward, in two steps of the style's shadow.
void DrawShadow(Rect r, float drop)
{
    if (style->shadow.a <= 0)
        return;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float radius = Radius(r);
    Color half = style->shadow;
    half.a /= 2;
    draw->AddRectFilled({r.x - 1, r.y + drop}, {r.x + r.width + 1, r.y + r.height + drop + 1}, ToImGui(half), radius + 1);
    draw->AddRectFilled({r.x, r.y + drop}, {r.x + r.width, r.y + r.height + drop * 0.5f}, ToImGui(half), radius);
}

// A raised face of FACE over a lip of LIP along its bottom edge.
void DrawRaised(Rect r, Color face, Color lip, float lipHeight)
{
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float radius = Radius(r);
    draw->AddRectFilled(TopLeft(r), BottomRight(r), ToImGui(lip), radius);
    draw->AddRectFilled(TopLeft(r), {r.x + r.width, r.y + r.height - lipHeight}, ToImGui(face), radius);
}

void DrawButton(Rect r, std::string_view text)
{
    const Color face = ImGui::IsItemActive()    ? style->buttonActive
                       : ImGui::IsItemHovered() ? style->buttonHovered
                                                : style->button;
    const float lip = std::round(std::min(6.0f, r.height * 0.08f));
    DrawShadow(r, lip);
    DrawRaised(r, face, style->buttonLip, lip);
    DrawText({r.x, r.y, r.width, r.height - lip}, text, std::min(style->textPixels, r.height * 0.45f),
             style->buttonText, true);
}

void DrawBox(Rect r, std::string_view text)
{
    // Boxes large enough to be tiles stand a little apart, so that a grid of them reads as tiles.
    const float gap = std::min(r.width, r.height) >= 12 ? 1.5f : 0;
    const Rect tile{r.x + gap, r.y + gap, r.width - 2 * gap, r.height - 2 * gap};
    if (text.empty()) {
        // A box too thin to have an inside (a rule) is all frame.
        const Color fill = std::min(r.width, r.height) < 6 ? style->border : style->box;
        ImGui::GetWindowDrawList()->AddRectFilled(TopLeft(tile), BottomRight(tile), ToImGui(fill), Radius(tile));
        return;
    }
    const float lip = std::round(std::min(4.0f, tile.height * 0.1f));
    DrawShadow(tile, lip * 0.5f);
    DrawRaised(tile, style->filled, Darker(style->filled), lip);
    if (style->sheen.a > 0) {
        // A lighter band across the top of the face, as on the game's own tiles.
        const float inset = std::max(2.0f, tile.width * 0.1f);
        ImGui::GetWindowDrawList()->AddRectFilled({tile.x + inset, tile.y + inset * 0.6f},
                                                  {tile.x + tile.width - inset, tile.y + tile.height * 0.4f},
                                                  ToImGui(style->sheen), Radius(tile) * 0.6f);
    }
    DrawText({tile.x, tile.y, tile.width, tile.height - lip}, text, std::min(style->textPixels, tile.height * 0.7f),
             style->filledText, true);
}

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

void Gui::OnFirstControl(std::function<void()> begin) { beginFrame = std::move(begin); }

void Gui::SetStyle(const Style& given) { style = given; }

void Gui::ResetStyle() { style.reset(); }

bool Gui::Button(Rect topLeftRect, std::string_view text)
{
    Record(Element::Kind::Button, topLeftRect, text);
    if (!InPass() || topLeftRect.width <= 0 || topLeftRect.height <= 0)
        return false;
    ImGui::PushID(NextButtonId());
    ImGui::SetCursorScreenPos(TopLeft(topLeftRect));
    // Drawn by hand over an invisible control, so that any caption shows whole (ImGui would hide "##...").
    const ImVec2 size{topLeftRect.width, topLeftRect.height};
    bool clicked = ImGui::InvisibleButton("button", size);
    if (style) {
        DrawButton(topLeftRect, text);
        ImGui::PopID();
        return clicked;
    }
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImGuiCol fill = ImGui::IsItemActive() ? ImGuiCol_ButtonActive
                    : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                             : ImGuiCol_Button;
    const ImGuiStyle& look = ImGui::GetStyle();
    draw->AddRectFilled(TopLeft(topLeftRect), BottomRight(topLeftRect), ImGui::GetColorU32(fill), look.FrameRounding);
    ImGui::RenderTextClipped(TopLeft(topLeftRect), BottomRight(topLeftRect), text.data(), text.data() + text.size(),
                             nullptr, look.ButtonTextAlign);
    ImGui::PopID();
    return clicked;
}

void Gui::Label(Rect topLeftRect, std::string_view text)
{
    Record(Element::Kind::Label, topLeftRect, text);
    if (!InPass() || text.empty())
        return;
    if (style) {
        DrawText(topLeftRect, text, std::min(style->textPixels, topLeftRect.height), style->text, false);
        return;
    }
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
    if (style) {
        DrawBox(topLeftRect, text);
        return;
    }
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImGuiStyle& look = ImGui::GetStyle();
    draw->AddRectFilled(TopLeft(topLeftRect), BottomRight(topLeftRect), ImGui::GetColorU32(ImGuiCol_FrameBg),
                        look.FrameRounding);
    draw->AddRect(TopLeft(topLeftRect), BottomRight(topLeftRect), ImGui::GetColorU32(ImGuiCol_Border),
                  look.FrameRounding);
    if (!text.empty())
        ImGui::RenderTextClipped(TopLeft(topLeftRect), BottomRight(topLeftRect), text.data(),
                                 text.data() + text.size(), nullptr, ImVec2{0.5f, 0.5f});
}

} // namespace engine
