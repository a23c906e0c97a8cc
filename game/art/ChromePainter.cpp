/*
 * Paints the interface pictures into sprites that already have their size, from back to front:
 * shadow, darker base, lighter face, then icon or detail, since later shapes cover earlier ones. Y
 * grows downwards. Button, ToolButton, Coin and Clock take their main measures from the width
 * alone and so expect a square sprite; Panel and Bar use fixed pixel margins and rims, which stay
 * equally thick at any size. No state is kept between calls.
 */
#include "game/art/ChromePainter.h"

#include <cmath>
#include <vector>

#include "engine/render/SpritePainter.h"
#include "game/art/IconPainter.h"
#include "game/art/Palette.h"

namespace game {

using engine::Color;
using engine::Paint;
using engine::SpritePainter;
using engine::Vector2;

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr Color IconGrey = Palette::Grey(0.27f);
constexpr Color Outline = Palette::Grey(0.17f);

std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner)
{
    std::vector<Vector2> points;
    // Ten corners 36 degrees apart, on the outer and inner radius in turn. With y downwards, -90
    // degrees is straight up, so corner 0 is the top point and corner 1 lies on the inner radius
    // at -54 degrees.
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? outer : inner;
        float angle = (-90.0f + 36.0f * static_cast<float>(i)) * Pi / 180;
        points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
}

// A raised white base: soft shadow, grey lower lip, white face. Returns the face's height.
float RaisedBase(SpritePainter& painter, float x, float y, float width, float height, float radius, float lip)
{
    painter.FillRoundedRect(x, y + lip * 0.7f, width, height, radius, Paint::Solid(Palette::Grey(0, 0.30f)),
                            lip * 1.1f);
    painter.FillRoundedRect(x, y, width, height, radius, Paint::Solid(Palette::Grey(0.70f)));
    // Shorter than the base by the lip, which leaves that strip of grey showing below. A 120-pixel
    // button has a base 103.2 high and a lip of 8.4, so its face is 94.8. Callers centre the icon
    // on this height, not on the whole base.
    float face = height - lip;
    painter.FillRoundedRect(x, y, width, face, radius,
                            Paint::Vertical(Palette::Grey(1), y, Palette::Grey(0.92f), y + face));
    return face;
}

} // namespace

void ChromePainter::Button(engine::Sprite& sprite, ButtonIcon icon)
{
    SpritePainter painter(sprite);
    float size = static_cast<float>(sprite.Width());
    float margin = size * 0.05f;
    float width = size - 2 * margin;
    // The extra 4 percent comes off the height alone, as room for the shadow that RaisedBase
    // shifts down.
    float height = size - 2 * margin - size * 0.04f;
    float face = RaisedBase(painter, margin, margin * 0.7f, width, height, width * 0.24f, size * 0.07f);
    float iconSize = width * 0.56f;
    IconPainter::Button(sprite, icon, size / 2 - iconSize / 2, margin * 0.7f + face / 2 - iconSize / 2, iconSize,
                        IconGrey);
}

void ChromePainter::Icon(engine::Sprite& sprite, ButtonIcon icon)
{
    IconPainter::Button(sprite, icon, 0, 0, static_cast<float>(sprite.Width()), IconGrey);
}

void ChromePainter::ToolButton(engine::Sprite& sprite, int tool, bool picked)
{
    SpritePainter painter(sprite);
    float size = static_cast<float>(sprite.Width());
    float margin = size * 0.075f;
    float width = size - 2 * margin;
    float height = size - 2 * margin - size * 0.02f;
    float radius = width * 0.25f;
    float lip = size * 0.07f;
    float iconSize = width * 0.58f;
    if (!picked) {
        float face = RaisedBase(painter, margin, margin, width, height, radius, lip);
        IconPainter::Tool(sprite, tool, size / 2 - iconSize / 2, margin + face / 2 - iconSize / 2, iconSize,
                          IconGrey);
        return;
    }
    // Picked: pressed down into the board, dark, with a bright ring round it.
    float ring = size * 0.035f;
    painter.FillRoundedRect(margin - ring * 1.5f, margin - ring * 1.5f, width + ring * 3, height + ring * 3,
                            radius + ring * 1.5f, Paint::Solid(Palette::Grey(1, 0.35f)), ring * 3);
    painter.StrokeRoundedRect(margin - ring, margin - ring, width + ring * 2, height + ring * 2, radius + ring, ring,
                              Paint::Solid(Palette::Grey(1)));
    // The dark gap moves from below the face to mostly above it, so the button looks sunk. The two
    // gaps, 0.65 and 0.35 of the lip, add up to the idle button's one lip, so the face keeps its
    // height and the icon just moves down by pressed, 6.37 pixels at a size of 140.
    float pressed = lip * 0.65f;
    painter.FillRoundedRect(margin, margin, width, height, radius, Paint::Solid(Palette::Grey(0.14f)));
    float top = margin + pressed;
    float face = height - pressed - lip * 0.35f;
    painter.FillRoundedRect(margin, top, width, face, radius,
                            Paint::Vertical(Palette::Grey(0.30f), top, Palette::Grey(0.40f), top + face));
    IconPainter::Tool(sprite, tool, size / 2 - iconSize / 2, top + face / 2 - iconSize / 2, iconSize,
                      Palette::Grey(1));
}

void ChromePainter::Panel(engine::Sprite& sprite)
{
    SpritePainter painter(sprite);
    float width = static_cast<float>(sprite.Width());
    float height = static_cast<float>(sprite.Height());
    float margin = 16;
    float lip = 12;
    float radius = 44;
    float cardWidth = width - 2 * margin;
    // The last 8 pixels are room for the shadow, which lies 10 below the card. A 560x640 panel
    // gets a card of 528x600.
    float cardHeight = height - 2 * margin - 8;
    painter.FillRoundedRect(margin, margin + 10, cardWidth, cardHeight, radius, Paint::Solid(Palette::Grey(0, 0.35f)),
                            24);
    painter.FillRoundedRect(margin, margin, cardWidth, cardHeight, radius, Paint::Solid(Palette::Grey(0.80f)));
    float face = cardHeight - lip;
    painter.FillRoundedRect(margin, margin, cardWidth, face, radius,
                            Paint::Vertical(Palette::Grey(1), margin, Palette::Grey(0.95f), margin + face));
    float inset = 14;
    // The radius shrinks by the same inset as the sides, so the line's corners run parallel to the
    // card's. Margins, lip and insets use up 60 pixels of width and 80 of height; a panel must be
    // larger than that for the line to have any extent.
    painter.StrokeRoundedRect(margin + inset, margin + inset, cardWidth - 2 * inset, face - 2 * inset,
                              radius - inset, 3, Paint::Solid(Palette::Grey(0.88f)));
}

void ChromePainter::Bar(engine::Sprite& sprite, bool top)
{
    SpritePainter painter(sprite);
    float width = static_cast<float>(sprite.Width());
    float height = static_cast<float>(sprite.Height());
    float shade = 10;
    float rim = 2;
    // Body a shade under white, with a gentle gradient away from the board.
    Color far = Palette::Grey(0.62f);
    Color near = Palette::Grey(0.70f);
    painter.FillRoundedRect(0, 0, width, height, 0,
                            top ? Paint::Vertical(far, 0, near, height) : Paint::Vertical(near, 0, far, height));
    // The edge towards the board: a bright rim, then a soft shadow falling onto it.
    float rimY = top ? height - rim : 0;
    painter.FillRoundedRect(0, rimY, width, rim, 0, Paint::Solid(Palette::Grey(1, 0.9f)));
    // In a top bar 90 high the shade covers 78 to 88 and the rim 88 to 90; in a bottom bar the rim
    // covers 0 to 2 and the shade 2 to 12. The dark end has to lie against the rim, so the colours
    // swap places with top.
    float shadeY = top ? height - rim - shade : rim;
    Color dark = Palette::Grey(0.45f);
    painter.FillRoundedRect(0, shadeY, width, shade, 0,
                            top ? Paint::Vertical(near, shadeY, dark, shadeY + shade)
                                : Paint::Vertical(dark, shadeY, near, shadeY + shade));
}

void ChromePainter::Coin(engine::Sprite& sprite)
{
    SpritePainter painter(sprite);
    float size = static_cast<float>(sprite.Width());
    // Above the middle, to leave room for the shadow: at 96 pixels the coin ends at y = 86.4 and
    // the shadow's shape at 91.2.
    Vector2 c{size / 2, size * 0.48f};
    float r = size * 0.42f;
    painter.FillCircle({c.x, c.y + size * 0.05f}, r, Paint::Solid(Palette::Grey(0, 0.30f)), size * 0.06f);
    painter.FillCircle(c, r, Paint::Vertical(Color::Hex(0xFFD964), c.y - r, Color::Hex(0xD38E12), c.y + r));
    painter.StrokeCircle(c, r - 1, 2, Paint::Solid(Color::Hex(0xA2650A, 0.8f)));
    float inner = r * 0.77f;
    // Runs opposite to the rim's gradient, dark at the top, so the inner disc looks sunk into the
    // coin.
    painter.FillCircle(c, inner, Paint::Vertical(Color::Hex(0xE39E1C), c.y - inner, Color::Hex(0xFFD454), c.y + inner));
    painter.StrokeCircle(c, inner, 2, Paint::Solid(Color::Hex(0xB27410, 0.55f)));
    painter.FillEllipse({c.x - r * 0.30f, c.y - r * 0.42f}, r * 0.34f, r * 0.18f, Paint::Solid(Palette::Grey(1, 0.30f)));
    std::vector<Vector2> star = StarPoints({c.x, c.y + size * 0.02f}, inner * 0.66f, inner * 0.30f);
    // A copy moved down, by 2.4 pixels on a 96-pixel coin, and painted before the star; what still
    // shows below the star's edges makes it look raised.
    std::vector<Vector2> shadow = star;
    for (Vector2& p : shadow)
        p.y += size * 0.025f;
    painter.FillPolygon(shadow, Paint::Solid(Color::Hex(0xA86C0C, 0.75f)));
    painter.StrokePolyline(shadow, size * 0.035f, Paint::Solid(Color::Hex(0xA86C0C, 0.75f)), true);
    Paint starPaint = Paint::Vertical(Color::Hex(0xFFF6C8), c.y - inner, Color::Hex(0xFFD65C), c.y + inner);
    painter.FillPolygon(star, starPaint);
    painter.StrokePolyline(star, size * 0.035f, starPaint, true);
}

void ChromePainter::Clock(engine::Sprite& sprite)
{
    SpritePainter painter(sprite);
    float size = static_cast<float>(sprite.Width());
    Vector2 c{size / 2, size / 2 - size * 0.02f};
    float r = size * 0.44f;
    painter.FillCircle({c.x, c.y + size * 0.035f}, r, Paint::Solid(Palette::Grey(0, 0.28f)), size * 0.06f);
    painter.FillCircle(c, r, Paint::Solid(Palette::Grey(0.30f)));
    float face = r * 0.84f;
    painter.FillCircle(c, face, Paint::Vertical(Palette::Grey(1), c.y - face, Palette::Grey(0.90f), c.y + face));
    for (int i = 0; i < 12; ++i) {
        float angle = static_cast<float>(i) * 30 * Pi / 180;
        // Tick 0 is at three o'clock, so multiples of 3 fall on 3, 6, 9 and 12. The ticks end at
        // the same radius; a major one is longer because it starts nearer the centre.
        bool major = i % 3 == 0;
        float from = face * (major ? 0.70f : 0.76f);
        float to = face * 0.86f;
        Vector2 a{c.x + from * std::cos(angle), c.y + from * std::sin(angle)};
        Vector2 b{c.x + to * std::cos(angle), c.y + to * std::sin(angle)};
        painter.StrokeLine(a, b, size * (major ? 0.045f : 0.028f),
                           Paint::Solid(Palette::Grey(major ? 0.30f : 0.55f)));
    }
    Paint hands = Paint::Solid(Palette::Grey(0.28f));
    painter.StrokeLine(c, {c.x, c.y - face * 0.62f}, size * 0.05f, hands);
    // Sixty degrees clockwise from the top, less a quarter turn because cos and sin measure from
    // the right: -30 degrees. With the other hand straight up, the clock shows two o'clock.
    float hour = 60 * Pi / 180 - Pi / 2;
    painter.StrokeLine(c, {c.x + face * 0.42f * std::cos(hour), c.y + face * 0.42f * std::sin(hour)}, size * 0.06f,
                       hands);
    painter.FillCircle(c, size * 0.05f, hands);
}

void ChromePainter::Hand(engine::Sprite& sprite)
{
    SpritePainter painter(sprite);
    float s = static_cast<float>(sprite.Width()) / 128;
    struct Part {
        float x, y, w, h, r;
    };
    // Laid out on a grid 128 wide. The first part is the pointing finger, whose middle is 52 + 24
    // / 2 = 64, the centre of the grid.
    const std::vector<Part> parts = {
        {52, 8, 24, 70, 12}, {73, 46, 19, 36, 9.5f}, {88, 52, 16, 34, 8}, {34, 50, 68, 62, 20},
    };
    Vector2 thumbFrom{46 * s, 90 * s};
    Vector2 thumbTo{24 * s, 64 * s};
    float thumb = 20 * s;
    float line = 5 * s;
    Paint dark = Paint::Solid(Outline);
    // The outlines of all parts go down before any glove fill; done part by part, one outline
    // would cut across the white of a part it overlaps.
    for (const Part& p : parts)
        painter.FillRoundedRect((p.x - line) * s, (p.y - line) * s, (p.w + 2 * line) * s, (p.h + 2 * line) * s,
                                (p.r + line) * s, dark);
    painter.StrokeLine(thumbFrom, thumbTo, thumb + 2 * line, dark);
    painter.FillRoundedRect(36 * s, 104 * s, 62 * s, 20 * s, 6 * s, dark);
    Paint glove = Paint::Vertical(Palette::Grey(1), 0, Palette::Grey(0.88f), 128 * s);
    for (const Part& p : parts)
        painter.FillRoundedRect(p.x * s, p.y * s, p.w * s, p.h * s, p.r * s, glove);
    painter.StrokeLine(thumbFrom, thumbTo, thumb, glove);
    // The cuff's dark plate went in with the outlines, so the palm covers its top. This grey
    // inside comes after the glove, to lie over the palm's lower end.
    painter.FillRoundedRect((36 + line) * s, (104 + line) * s, (62 - 2 * line) * s, (20 - 2 * line) * s, 3 * s,
                            Paint::Solid(Palette::Grey(0.80f)));
    Paint crease = Paint::Solid(Palette::Grey(0.17f, 0.8f));
    // The glove fills merge into one white shape; these lines mark the fingers and thumb again.
    // The first, at x = 76, follows the pointing finger's right edge.
    painter.StrokeLine({76 * s, 56 * s}, {76 * s, 74 * s}, 3 * s, crease);
    painter.StrokeLine({90 * s, 62 * s}, {90 * s, 78 * s}, 3 * s, crease);
    painter.StrokeLine({47 * s, 86 * s}, {40 * s, 78 * s}, 3 * s, crease);
}

void ChromePainter::Arrow(engine::Sprite& sprite)
{
    SpritePainter painter(sprite);
    float sx = static_cast<float>(sprite.Width()) / 128;
    float sy = static_cast<float>(sprite.Height()) / 96;
    std::vector<Vector2> shape = {{14, 36}, {68, 36}, {68, 14}, {114, 48}, {68, 82}, {68, 60}, {14, 60}};
    for (Vector2& p : shape)
        p = {p.x * sx, p.y * sy};
    Paint dark = Paint::Solid(Outline);
    painter.FillPolygon(shape, dark);
    // The stroke straddles the outline: 12 wide, it reaches 6 past it, and the white one below
    // reaches 1.5, which leaves a dark border of about 4.5.
    painter.StrokePolyline(shape, 12 * sx, dark, true);
    Paint white = Paint::Vertical(Palette::Grey(1), 14 * sy, Palette::Grey(0.86f), 82 * sy);
    painter.FillPolygon(shape, white);
    painter.StrokePolyline(shape, 3 * sx, white, true);
}

} // namespace game
