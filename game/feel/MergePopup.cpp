#include "game/feel/MergePopup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "game/board/GameDate.h"
#include "game/board/MapManager.h"
#include "game/feel/FadingText.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color gold = Color::Hex(0xFFD75E);
const Color shadow{0.03f, 0.04f, 0.07f, 0.6f};
constexpr float pointsSize = 0.95f;
constexpr float chainSize = 0.72f;
constexpr float lineGap = 0.08f;
constexpr Vector3 shadowOffset{0.07f, -0.08f, 0.01f};
// How far it drifts up over its life, and the room it keeps from the blocks and the spawn rows.
constexpr float rise = 0.9f;
constexpr float margin = 0.1f;
// It stands in front of the blocks and their sparks.
constexpr float depth = -2;
constexpr int order = 30;
// A line of DejaVu Sans Bold: its digits and signs are about this wide for their height; wide scripts a whole em.
constexpr float narrowGlyph = 0.72f;
constexpr float wideGlyph = 1.0f;

// A line of TEXT in COLOR at line height SIZE, centred at Y over the popup's centre, on its shadow.
void Line(engine::GameObject& popup, const std::string& text, Color color, float size, float y)
{
    for (const bool isShadow : {true, false}) {
        engine::GameObject& go = engine::Object::CreateGameObject(isShadow ? "Shadow" : "Line", &popup.transform());
        go.transform().SetLocalPosition(isShadow ? Vector3{shadowOffset.x, y + shadowOffset.y, shadowOffset.z}
                                                 : Vector3{0, y, 0});
        auto& label = go.AddComponent<engine::TextMesh>();
        label.text = text;
        label.color = isShadow ? shadow : color;
        label.characterSize = size;
        label.sortingOrder = isShadow ? order - 1 : order;
    }
}

} // namespace

float MergePopup::TextWidth(const std::string& text, float size)
{
    float ems = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // One glyph per character: a UTF-8 lead byte or a plain one; continuation bytes add nothing.
        if (byte < 0x80)
            ems += narrowGlyph;
        else if (byte >= 0xC0)
            ems += wideGlyph;
    }
    return ems * size;
}

std::optional<Vector3> MergePopup::OpenSpace(const MapManager& map, int x, Vector2 size)
{
    constexpr int columns = GameDate::width;
    std::array<int, columns> clearFrom{};
    for (int c = 0; c < columns; ++c)
        for (int y = GameDate::height + GameDate::blockWidth - 1; y >= 0; --y)
            if (map.BlockAt(c, y)) {
                clearFrom[static_cast<size_t>(c)] = y + 1;
                break;
            }
    const float cellWidth = map.xoffset;
    const float cellHeight = map.yoffset;
    const float boardLeft = map.CellPosition(0, 0).x - cellWidth / 2;
    const float boardRight = map.CellPosition(columns - 1, 0).x + cellWidth / 2;
    const float ceiling = map.CellPosition(0, GameDate::height - 1).y + cellHeight / 2;
    std::optional<Vector3> best;
    float bestDistance = 0;
    for (int c = 0; c < columns; ++c) {
        const float centre = std::clamp(map.CellPosition(c, 0).x, boardLeft + size.x / 2, boardRight - size.x / 2);
        int floor = 0;
        for (int column = 0; column < columns; ++column) {
            const float middle = map.CellPosition(column, 0).x;
            if (std::abs(middle - centre) < (cellWidth + size.x) / 2)
                floor = std::max(floor, clearFrom[static_cast<size_t>(column)]);
        }
        const float bottom = map.CellPosition(0, floor).y - cellHeight / 2 + margin;
        if (bottom + size.y + margin > ceiling)
            continue;
        const float distance = std::abs(centre - map.CellPosition(x, 0).x);
        if (!best || distance < bestDistance) {
            best = Vector3{centre, bottom + size.y / 2, 0};
            bestDistance = distance;
        }
    }
    return best;
}

void MergePopup::Show(const MapManager& map, int x, int points, int chain)
{
    const std::string earned = points > 0 ? "+" + std::to_string(points) : "";
    const std::string chained = chain >= 2 ? engine::Services::Texts().Get("chain") + std::to_string(chain) : "";
    if (earned.empty() && chained.empty())
        return;
    const float pointsHeight = earned.empty() ? 0 : pointsSize;
    const float chainHeight = chained.empty() ? 0 : chainSize;
    const float height = pointsHeight + chainHeight + (earned.empty() || chained.empty() ? 0 : lineGap);
    const float width = std::max(TextWidth(earned, pointsSize), TextWidth(chained, chainSize));
    const std::optional<Vector3> at = OpenSpace(map, x, {width, height + rise});
    if (!at)
        return;
    // It takes the place of the one before, which it would cross.
    if (shown)
        engine::Object::Destroy(*shown);
    engine::GameObject& popup = engine::Object::CreateGameObject("Points");
    // It starts at the bottom of its space and drifts up through the rest.
    popup.transform().SetPosition({at->x, at->y - rise / 2, depth});
    if (!earned.empty())
        Line(popup, earned, Color::White(), pointsSize, height / 2 - pointsHeight / 2);
    if (!chained.empty())
        Line(popup, chained, gold, chainSize, -height / 2 + chainHeight / 2);
    popup.AddComponent<FadingText>().rise = rise;
    shown = popup;
}

} // namespace game
