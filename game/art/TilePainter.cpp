/*
 * Paints the board's pictures in layers, from the bottom up, with sizes taken mostly from the
 * sprite's own width and height. Tile leaves a darker strip under a lighter face, and FaceOf gives
 * that face's box to both Tile and Pips, so pips sit in the middle of the visible top rather than
 * of the whole sprite. Pips adds only the dots, so Tile must have painted the sprite first.
 * Background and Carrier draw faint white or tinted shapes independently of the other two.
 */
#include "game/art/TilePainter.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/render/SpritePainter.h"
#include "game/art/Palette.h"

namespace game {

using engine::Color;
using engine::Paint;
using engine::SpritePainter;
using engine::Vector2;

namespace {

// Gap between a tile and the cell's edge, so neighbouring blocks stay apart.
constexpr float Margin = 4;
// Height of the darker lower edge that makes a tile look raised.
constexpr float LipRatio = 0.07f;
// Corner radius as a share of the shape's width.
constexpr float CornerRatio = 0.17f;
// White pips, kept apart from every other colour on a tile so they can be found and counted.
constexpr Color PipColor = Color::Hex(0xFFFFFF);

// The lighter top surface of a tile in sprite pixels, without the lip below it.
struct Face {
    float x;
    float y;
    float width;
    float height;
};

Face FaceOf(const engine::Sprite& sprite)
{
    float width = static_cast<float>(sprite.Width()) - 2 * Margin;
    float height = static_cast<float>(sprite.Height()) - 2 * Margin;
    // Only the height shrinks, which leaves the lip at the bottom: a sprite 100 pixels high has a
    // tile of 92 and a face of about 85.6.
    return {Margin, Margin, width, height - height * LipRatio};
}

// Dice layout of the pips on a 3 x 3 grid, -1 to 1 on each axis.
const std::array<std::vector<Vector2>, 7>& PipLayouts()
{
    // The index is the pip count; entry 0 is empty, so a blank domino draws nothing.
    static const std::array<std::vector<Vector2>, 7> layouts = {{
        {},
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
    }};
    return layouts;
}

} // namespace

void TilePainter::Tile(engine::Sprite& sprite, Color body)
{
    SpritePainter painter(sprite);
    float width = static_cast<float>(sprite.Width()) - 2 * Margin;
    float height = static_cast<float>(sprite.Height()) - 2 * Margin;
    float radius = width * CornerRatio;
    Face face = FaceOf(sprite);
    // The shadow is painted first and 2 pixels lower, so the tile drawn over it hides all but its
    // rim.
    painter.FillRoundedRect(Margin, Margin + 2, width, height, radius, Paint::Solid(Palette::Grey(0, 0.35f)), 5);
    // This darker body covers the full height; the face painted next leaves its lowest 7% showing
    // as the lip.
    painter.FillRoundedRect(Margin, Margin, width, height, radius, Paint::Solid(Palette::Shade(body, -0.32f)));
    painter.FillRoundedRect(face.x, face.y, face.width, face.height, radius,
                            Paint::Vertical(Palette::Shade(body, 0.16f), face.y, Palette::Shade(body, -0.04f),
                                            face.y + face.height));
    // The gloss is a narrower strip on the upper face. On a 100-pixel square sprite it ends about
    // 39.2 pixels below the face's top, while its white fades out at 38.5, so no hard lower edge
    // shows.
    float inset = width * 0.06f;
    painter.FillRoundedRect(face.x + inset, face.y + inset * 0.6f, face.width - 2 * inset, face.height * 0.42f,
                            radius - inset * 0.6f,
                            Paint::Vertical(Palette::Grey(1, 0.20f), face.y, Palette::Grey(1, 0.0f),
                                            face.y + face.height * 0.45f));
}

void TilePainter::Pips(engine::Sprite& sprite, int count, Color body)
{
    // The check comes before any painting and guards the index into the layouts.
    if (count < 0 || count > 6)
        throw std::out_of_range("a domino has 0 to 6 pips, not " + std::to_string(count));
    SpritePainter painter(sprite);
    Face face = FaceOf(sprite);
    float cx = face.x + face.width / 2;
    float cy = face.y + face.height / 2;
    // Both axes step by the face's width, which keeps the grid square although the face is lower
    // than it is wide on a square sprite. On a face 100 wide the centres are 27 apart and the
    // sockets 24 across, so 3 pixels remain between neighbours.
    float step = face.width * 0.27f;
    float radius = face.width * 0.095f;
    Color socket = Palette::Shade(body, -0.45f);
    for (Vector2 at : PipLayouts()[static_cast<size_t>(count)]) {
        Vector2 centre{cx + at.x * step, cy + at.y * step};
        // The socket sits slightly high and the pip slightly low, so about 4.3 pixels of dark rim
        // show above the pip and 0.7 below, which makes it look sunken.
        painter.FillCircle({centre.x, centre.y - 1}, radius + 2.5f, Paint::Solid(socket));
        painter.FillCircle({centre.x, centre.y + 0.8f}, radius, Paint::Solid(PipColor));
    }
}

void TilePainter::Background(engine::Sprite& sprite, bool dangerZone)
{
    SpritePainter painter(sprite);
    float inset = 3;
    float width = static_cast<float>(sprite.Width()) - 2 * inset;
    float height = static_cast<float>(sprite.Height()) - 2 * inset;
    float radius = width * CornerRatio;
    Color fill = dangerZone ? Color::Hex(0xFF7A6B, 0.13f) : Palette::Grey(1, 0.07f);
    Color edge = dangerZone ? Color::Hex(0xFF8A7A, 0.22f) : Palette::Grey(1, 0.10f);
    painter.FillRoundedRect(inset, inset, width, height, radius, Paint::Solid(fill));
    // The outline moves in by 1, half its width of 2, and its radius drops by the same amount so
    // that the corners stay concentric with the fill.
    painter.StrokeRoundedRect(inset + 1, inset + 1, width - 2, height - 2, radius - 1, 2, Paint::Solid(edge));
}

void TilePainter::Carrier(engine::Sprite& sprite)
{
    SpritePainter painter(sprite);
    // Wider than the insets of the tiles, so the glow has room to spread before the sprite's
    // border.
    float inset = 10;
    float width = static_cast<float>(sprite.Width()) - 2 * inset;
    float height = static_cast<float>(sprite.Height()) - 2 * inset;
    painter.FillRoundedRect(inset, inset, width, height, width * CornerRatio, Paint::Solid(Palette::Grey(1, 0.08f)),
                            14);
}

} // namespace game
