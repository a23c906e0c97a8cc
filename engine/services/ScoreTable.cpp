/*
 * Lays out a list screen from plain data and builds it out of ServiceOverlay parts. Show first
 * adds up the height of the sections, makes a canvas and a card of that height, then places
 * everything from the card's top edge downwards, with the close button measured from the bottom.
 * Positions are relative to the parent's centre, so the top edge is at height / 2 and the bottom
 * at -height / 2. The room constants serve both the sum and the placing, so a change to one moves
 * everything below it.
 */
#include "engine/services/ScoreTable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {
// The card, in screen pixels: as wide as the game's panels stand, as tall as what it lists.
constexpr float CardWidth = 644;
// The card's art draws its inner frame line this far in from its edges, and this far up from its bottom.
constexpr float FrameTop = 30;
constexpr float FrameBottom = 50;
constexpr float Padding = 14;
// Room kept above the tabs or the list for the title, the subtitle and the column heads; the heads
// sit 20 above the list's top, inside this room.
constexpr float TitleRoom = 176;
constexpr float TabRoom = 84;
constexpr float TabHeight = 64;
constexpr int TabFontSize = 26;
constexpr float RowHeight = 64;
constexpr float NoteHeight = 36;
constexpr float EmptyRoom = 236;
constexpr float CloseHeight = 90;
// 90 + 2 * 14 + 50 = 168: the button with padding above and below it, and the frame's bottom.
constexpr float CloseRoom = CloseHeight + 2 * Padding + FrameBottom;
// The columns: the place centred, the name from its left edge, the amount up to its right edge.
constexpr float PlaceColumn = -236;
constexpr float NameLeft = -196;
constexpr float AmountRight = 262;
constexpr float AmountWidth = 170;
// 644 - 2 * (30 + 14) = 556, the width the row bands and the tabs share.
constexpr float InnerWidth = CardWidth - 2 * (FrameTop + Padding);

// Returns the text it was given, so that the colour can be set in the same expression.
UIText& Aligned(UIText& text, UIText::Align alignment)
{
    text.alignment = alignment;
    return text;
}

// A row's three texts at height Y of PARENT, PLACE, NAME and AMOUNT in their columns.
void Columns(GameObject& parent, float y, const std::string& place, const std::string& name, const std::string& amount,
             int fontSize, Color color)
{
    ServiceOverlay::AddText(parent, "Place", place, {PlaceColumn, y}, {64, 44}, fontSize).color = color;
    // The name gets what the amount leaves free: its right edge is 262 - 170 = 92, so it is 288
    // wide, centred at -52.
    const float nameRight = AmountRight - AmountWidth;
    Aligned(ServiceOverlay::AddText(parent, "Name", name, {(NameLeft + nameRight) / 2, y}, {nameRight - NameLeft, 44},
                                    fontSize),
            UIText::Align::Left)
        .color = color;
    Aligned(ServiceOverlay::AddText(parent, "Amount", amount, {AmountRight - AmountWidth / 2, y}, {AmountWidth, 44},
                                    fontSize),
            UIText::Align::Right)
        .color = color;
}

// The tabs side by side across the card's inner width, the chosen one marked as the player's own row is.
void Tabs(GameObject& card, float y, const std::vector<ScoreTable::Tab>& tabs)
{
    const float gap = 10;
    // Needs at least one tab: with none, size() - 1 would wrap round and the width would be
    // divided by zero. Show calls this only when there are tabs. Four tabs are (556 - 30) / 4 =
    // 131.5 wide.
    const float width = (InnerWidth - gap * static_cast<float>(tabs.size() - 1)) / static_cast<float>(tabs.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Counts from the inner left edge to each tab's centre: with four tabs the first is at
        // -278 + 65.75 = -212.25, the next ones 141.5 further each, the last at 212.25.
        const float x = -InnerWidth / 2 + width / 2 + (width + gap) * static_cast<float>(i);
        // Added before the button and 8 larger both ways, so that it shows as a rim around the
        // chosen tab.
        if (tabs[i].chosen)
            ServiceOverlay::AddRowBand(card, tabs[i].name + "Chosen", true, {x, y}, {width + 8, TabHeight + 8});
        UIButton& button =
            ServiceOverlay::AddButton(card, tabs[i].name, tabs[i].caption, {x, y}, {width, TabHeight}, tabs[i].onClick);
        // Four tabs share the card's width: their captions a size smaller than a lone button's, clear of its edges.
        for (Transform* child : button.gameObject().transform().children())
            if (UIText* caption = child->gameObject().GetComponent<UIText>())
                caption->fontSize = TabFontSize;
    }
}
} // namespace

GameObject& ScoreTable::Show(const std::string& name, const std::function<void()>& onClose) const
{
    const ServiceOverlay::Style style = ServiceOverlay::CurrentStyle();
    const size_t shown = std::min(rows.size(), mostRows);
    const bool more = rows.size() > shown;
    const float tabRoom = tabs.empty() ? 0 : TabRoom;
    // The "and N more" line takes 0.7 of a row. With 12 rows and mostRows at 10, 10 are shown and
    // the list is 64 * 10.7 = 684.8 high; without rows the height is the fixed EmptyRoom.
    const float listed = rows.empty() ? EmptyRoom : RowHeight * (static_cast<float>(shown) + (more ? 0.7f : 0));
    const float noted = NoteHeight * static_cast<float>(notes.size());
    // Three rows without tabs or notes give 176 + 0 + 192 + 0 + 168 = 536.
    const float height = TitleRoom + tabRoom + listed + noted + CloseRoom;
    const float top = height / 2;
    GameObject& canvas = ServiceOverlay::CreateCanvas(name, ServiceOverlay::OnSceneLoad::Stay, onClose);
    GameObject& card = ServiceOverlay::AddCard(canvas, "ServiceCard", {0, 0}, {CardWidth, height});
    ServiceOverlay::AddText(card, "ServiceTitle", title, {0, top - FrameTop - Padding - 28}, {CardWidth - 120, 56}, 44);
    ServiceOverlay::AddText(card, "ServiceSubtitle", subtitle, {0, top - 118}, {CardWidth - 120, 34}, 24).color =
        style.mutedText;
    if (!tabs.empty())
        Tabs(card, top - 156 - TabHeight / 2, tabs);
    const float listTop = top - TitleRoom - tabRoom;
    if (rows.empty()) {
        const float middle = listTop - EmptyRoom / 2;
        // The picture is optional: a style without one leaves just the two lines of text.
        if (style.emptyBoard)
            ServiceOverlay::AddPicture(card, "ServiceEmptyPicture", style.emptyBoard, style.mutedText, {0, middle + 58},
                                       {88, 88});
        ServiceOverlay::AddText(card, "ServiceEmpty", empty, {0, middle - 20}, {CardWidth - 120, 44}, 32);
        ServiceOverlay::AddText(card, "ServiceEmptyHint", emptyHint, {0, middle - 64}, {CardWidth - 120, 34}, 24).color =
            style.mutedText;
    } else {
        // A clear picture without an image serves only as the parent of the heads, so that Columns
        // can place them as it does a row's texts, at height 0 of their parent.
        GameObject& headRow =
            ServiceOverlay::AddPicture(card, "ServiceHeads", nullptr, Color::Clear(), {0, listTop + 20}, {CardWidth, 30})
                .gameObject();
        Columns(headRow, 0, heads[0], heads[1], heads[2], 20, style.mutedText);
    }
    for (size_t i = 0; i < shown; ++i) {
        const Row& row = rows[i];
        // The middle of row i: the first is 32 below the list's top, the second 96.
        const float y = listTop - RowHeight * (static_cast<float>(i) + 0.5f);
        GameObject& band =
            ServiceOverlay::AddRowBand(card, "ServiceRow" + std::to_string(i), row.mine, {0, y}, {InnerWidth, RowHeight - 8})
                .gameObject();
        Columns(band, 0, row.place, row.name, row.amount, 28, style.text);
    }
    if (more)
        ServiceOverlay::AddText(card, "ServiceMore",
                                ServiceOverlay::Term("andMore", "and ") + std::to_string(rows.size() - shown) +
                                    ServiceOverlay::Term("more", " more"),
                                {0, listTop - RowHeight * (static_cast<float>(shown) + 0.35f)}, {CardWidth - 120, 40}, 24)
            .color = style.mutedText;
    // Notes start where the list's height ends, below the "and N more" line if there is one, as
    // listed already counts it.
    for (size_t i = 0; i < notes.size(); ++i)
        ServiceOverlay::AddText(card, "ServiceNote" + std::to_string(i), notes[i],
                                {0, listTop - listed - NoteHeight * (static_cast<float>(i) + 0.5f)}, {CardWidth - 100, 34}, 22)
            .color = style.mutedText;
    // The button's centre is 50 + 14 + 45 = 109 above the card's bottom edge, which leaves 14 of
    // CloseRoom free above the button.
    ServiceOverlay::AddButton(card, "CloseService", ServiceOverlay::Term("close", "Close"),
                              {0, -top + FrameBottom + Padding + CloseHeight / 2}, {260, CloseHeight}, onClose);
    return canvas;
}

} // namespace engine
