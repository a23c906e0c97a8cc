#include "game/art/TitlePainter.h"

#include <algorithm>

#include "engine/render/SpritePainter.h"
#include "game/art/Palette.h"
#include "game/art/StrokeGlyphs.h"

namespace game {

using engine::Color;
using engine::Paint;
using engine::SpritePainter;
using engine::Vector2;

namespace {

// A glyph's strokes placed on the image: scaled by unit pixels, offset to origin.
std::vector<std::vector<Vector2>> Place(const StrokeGlyphs::Glyph& glyph, Vector2 origin, float unit)
{
    // Works on a copy, because the glyph tables are shared and must keep their own units.
    std::vector<std::vector<Vector2>> strokes = glyph.strokes;
    for (std::vector<Vector2>& stroke : strokes)
        for (Vector2& p : stroke)
            p = {origin.x + p.x * unit, origin.y + p.y * unit};
    return strokes;
}

// Draws placed words in three passes: a soft shadow, a white outline, then each glyph in its colour.
void Letters(SpritePainter& painter, const std::vector<std::vector<std::vector<Vector2>>>& glyphs,
             const std::vector<Color>& colors, float pen, float outline, float top, float bottom)
{
    float drop = outline * 0.7f;
    for (const auto& glyph : glyphs)
        for (std::vector<Vector2> stroke : glyph) {
            // The loop takes each stroke by value, so the shift for the shadow does not reach the
            // strokes used by the next two passes.
            for (Vector2& p : stroke)
                p.y += drop;
            painter.StrokePolyline(stroke, pen + 2 * outline, Paint::Solid(Palette::Grey(0, 0.40f)), false,
                                   outline * 1.2f);
        }
    // All outlines are finished before any colour goes on; otherwise a letter's white rim could
    // cover part of its already coloured neighbour. The pen is wider by outline on each side, and
    // that is the rim left visible.
    for (const auto& glyph : glyphs)
        for (const std::vector<Vector2>& stroke : glyph)
            painter.StrokePolyline(stroke, pen + 2 * outline, Paint::Solid(Palette::Grey(1)));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Colours repeat when there are more glyphs than colours: with six colours the seventh
        // letter takes the first again.
        Color color = colors[i % colors.size()];
        // The gradient spans the whole line of text rather than each glyph, so the shading lines
        // up from letter to letter.
        Paint fill = Paint::Vertical(Palette::Shade(color, 0.25f), top, Palette::Shade(color, -0.12f), bottom);
        for (const std::vector<Vector2>& stroke : glyphs[i])
            painter.StrokePolyline(stroke, pen, fill);
    }
}

// The logo's blocks are a fifth of the picture high; the row stands under the falling block's place.
constexpr float logoTop = 0.09f;
constexpr float logoTile = 0.2f;

// The row of three blocks the falling one lands on, each tileHeight pixels high.
void Logo(SpritePainter& painter, const std::vector<engine::SpritePtr>& skins, float centreX, float top,
          float tileHeight)
{
    const engine::Sprite& any = *skins[0];
    float scale = tileHeight / static_cast<float>(any.Height());
    float w = static_cast<float>(any.Width()) * scale;
    float h = tileHeight;
    float gap = w * 0.02f;
    float left = centreX - 1.5f * w - gap;
    float row = top + h * 1.22f;
    painter.DrawSpriteScaled(*skins[4], left, row, scale);
    painter.DrawSpriteScaled(*skins[5], left + w + gap, row, scale);
    painter.DrawSpriteScaled(*skins[4], left + 2 * (w + gap), row, scale);
}

} // namespace

void TitlePainter::Title(engine::Sprite& sprite, bool chinese, const std::vector<engine::SpritePtr>& skins)
{
    SpritePainter painter(sprite);
    float width = static_cast<float>(sprite.Width());
    float height = static_cast<float>(sprite.Height());
    Logo(painter, skins, width / 2, height * logoTop, height * logoTile);
    const std::vector<Color> colors = {Palette::DominoColor(1), Palette::DominoColor(2), Palette::DominoColor(3),
                                       Palette::DominoColor(4), Palette::DominoColor(5), Palette::DominoColor(6)};
    std::vector<std::vector<std::vector<Vector2>>> placed;
    if (!chinese) {
        const std::vector<StrokeGlyphs::Glyph>& glyphs = StrokeGlyphs::Mergefall();
        float spacing = 0.16f;
        float advance = 0;
        for (const StrokeGlyphs::Glyph& glyph : glyphs)
            advance += glyph.advance + spacing;
        advance -= spacing;
        float unit = std::min(width * 0.90f / advance, height * 0.175f);
        float x = width / 2 - advance * unit / 2;
        float baseline = height * 0.80f;
        for (const StrokeGlyphs::Glyph& glyph : glyphs) {
            placed.push_back(Place(glyph, {x, baseline}, unit));
            x += (glyph.advance + spacing) * unit;
        }
        Letters(painter, placed, colors, StrokeGlyphs::LatinStroke * unit, unit * 0.13f, baseline - 1.5f * unit,
                baseline);
        return;
    }
    const std::vector<StrokeGlyphs::Glyph>& glyphs = StrokeGlyphs::ChineseTitle();
    float box = std::min(width * 0.2f, height * 0.34f);
    float gap = box * 0.14f;
    float total = static_cast<float>(glyphs.size()) * box + static_cast<float>(glyphs.size() - 1) * gap;
    float x = width / 2 - total / 2;
    float top = height * 0.56f;
    for (const StrokeGlyphs::Glyph& glyph : glyphs) {
        placed.push_back(Place(glyph, {x, top}, box));
        x += box + gap;
    }
    const std::vector<Color> chineseColors = {Palette::DominoColor(1), Palette::DominoColor(2),
                                              Palette::DominoColor(4), Palette::DominoColor(5)};
    Letters(painter, placed, chineseColors, StrokeGlyphs::ChineseStroke * box, box * 0.06f, top, top + box);
}

engine::Rect TitlePainter::FallingBlock(float width, float height)
{
    // A domino skin's shape: its cell is 126 x 135.
    const float h = height * logoTile;
    const float w = h * 126.0f / 135.0f;
    return {width / 2 - w / 2, height * logoTop + h * 0.05f, w, h};
}

// The trail's streaks are this thick, as a share of the block's width; the trail's picture keeps that much room
// round them for their round ends.
constexpr float streakWidth = 0.06f;

engine::Rect TitlePainter::Trail(float width, float height)
{
    const engine::Rect block = FallingBlock(width, height);
    const float length = block.height * 0.34f;
    const float room = block.width * streakWidth;
    const float bottom = block.y - block.height * 0.05f - length * 0.2f;
    return {block.x, bottom - length - room, block.width, length + 2 * room};
}

void TitlePainter::Trail(engine::Sprite& sprite)
{
    SpritePainter painter(sprite);
    const float w = static_cast<float>(sprite.Width());
    const float room = w * streakWidth;
    const float bottom = static_cast<float>(sprite.Height()) - room;
    const float longest = bottom - room;
    // White: the title lays it over the picture at the alpha of its pose.
    const Paint streak = Paint::Solid(Palette::Grey(1));
    // The middle streak is the longest.
    for (int i = 0; i < 3; ++i) {
        const float x = w * (0.25f + 0.25f * static_cast<float>(i));
        const float length = longest * (i == 1 ? 1.0f : 0.65f);
        painter.StrokeLine({x, bottom}, {x, bottom - length}, w * streakWidth, streak);
    }
}

} // namespace game
