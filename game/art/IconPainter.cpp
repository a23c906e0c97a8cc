/*
 * Paints each icon as shapes given in fractions of its box, so one description serves every size.
 * Button and Tool pick a drawing function and hand it to PaintIcon, which runs it through an
 * IconPen on a separate layer and then lays that layer over the target sprite. Because Hole erases
 * only on that layer, whatever the sprite already held shows through the gaps. Shapes take effect
 * in call order: a hole cuts what was drawn before it, and solid parts drawn afterwards can stand
 * inside it.
 */
#include "game/art/IconPainter.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/SpritePainter.h"

namespace game {

using engine::Color;
using engine::Paint;
using engine::SpritePainter;
using engine::Vector2;

namespace {

constexpr float Pi = 3.14159265358979f;
// A share of the icon's size, like the other widths here: at size 100 this stroke is 13 pixels
// thick.
constexpr float Line = 0.13f;

// Draws into a unit square mapped onto the icon's box; holes are erased from the icon's own layer.
class IconPen {
public:
    IconPen(engine::Sprite& layer, float x, float y, float size, Color color)
        : painter(layer), x0(x), y0(y), size(size), paint(Paint::Solid(color))
    {
    }

    // Maps a unit point to sprite pixels, y downwards: with x0 = 10 and size = 50, u = 0.5 lands
    // on x = 35.
    Vector2 P(float u, float v) const { return {x0 + u * size, y0 + v * size}; }
    // Lengths scale by the same size on both axes, so circles stay round.
    float L(float u) const { return u * size; }

    // The mode stays on for later shapes until it is switched off, so a drawing function pairs
    // Hole(true) with Hole(false).
    void Hole(bool erase) { painter.SetErase(erase); }

    void Box(float u, float v, float w, float h, float r) { painter.FillRoundedRect(P(u, v).x, P(u, v).y, L(w), L(h), L(r), paint); }
    void Disc(float u, float v, float r) { painter.FillCircle(P(u, v), L(r), paint); }
    void Ring(float u, float v, float r, float width) { painter.StrokeCircle(P(u, v), L(r), L(width), paint); }
    // Takes the points by value because they are converted to pixels in place; the caller's list
    // keeps its unit coordinates.
    void Stroke(std::vector<Vector2> unit, float width = Line)
    {
        for (Vector2& p : unit)
            p = P(p.x, p.y);
        painter.StrokePolyline(unit, L(width), paint);
    }
    // A filled polygon whose corners are rounded by a pen of the given width.
    void Shape(std::vector<Vector2> unit, float rounding)
    {
        for (Vector2& p : unit)
            p = P(p.x, p.y);
        painter.FillPolygon(unit, paint);
        // The closed outline is centred on the edge, so the shape also grows by half the rounding:
        // 0.10 adds 0.05 on each side. Layouts must leave room for that.
        if (rounding > 0)
            painter.StrokePolyline(unit, L(rounding), paint, true);
    }
    // Angles are in degrees and, with y downwards, run clockwise from the right; only the radius
    // and width are scaled.
    void Arc(float u, float v, float r, float width, float from, float to)
    {
        painter.StrokeArc(P(u, v), L(r), L(width), from, to, paint);
    }

private:
    SpritePainter painter;
    float x0;
    float y0;
    float size;
    Paint paint;
};

// Ten corners, 36 degrees apart, alternate between the two radii. Starting at -90 degrees puts the
// first outer point straight above the centre.
std::vector<Vector2> Star(Vector2 centre, float outer, float inner)
{
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? outer : inner;
        float angle = (-90.0f + 36.0f * static_cast<float>(i)) * Pi / 180;
        points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
}

// An arrowhead whose tip is at tip, pointing along (dx, dy), of the given length and half width.
std::vector<Vector2> Head(Vector2 tip, float dx, float dy, float length, float halfWidth)
{
    float n = std::sqrt(dx * dx + dy * dy);
    dx /= n;
    dy /= n;
    Vector2 base{tip.x - dx * length, tip.y - dy * length};
    return {tip, {base.x - dy * halfWidth, base.y + dx * halfWidth}, {base.x + dy * halfWidth, base.y - dx * halfWidth}};
}

void Restart(IconPen& pen)
{
    const Vector2 c{0.5f, 0.53f};
    const float r = 0.29f;
    // A 270 degree sweep; 570 is 210 plus a full turn, which keeps the end above the start while
    // the arc crosses 360.
    pen.Arc(c.x, c.y, r, Line, 300, 570);
    float end = 570 * Pi / 180;
    Vector2 at{c.x + r * std::cos(end), c.y + r * std::sin(end)};
    // The tangent at the arc's end, about (0.5, -0.87), so the head points up and right along the
    // direction of travel. Its tip lies 0.15 past the end and its length is 0.26, so the base
    // reaches 0.11 back over the arc and hides the joint.
    float tx = -std::sin(end);
    float ty = std::cos(end);
    pen.Shape(Head({at.x + tx * 0.15f, at.y + ty * 0.15f}, tx, ty, 0.26f, 0.17f), 0.04f);
}

void Home(IconPen& pen)
{
    pen.Shape({{0.5f, 0.13f}, {0.9f, 0.5f}, {0.1f, 0.5f}}, 0.07f);
    pen.Box(0.24f, 0.42f, 0.52f, 0.44f, 0.05f);
    pen.Hole(true);
    // The door runs down to 0.90, past the wall's bottom at 0.86, so it is open below instead of
    // leaving a sill.
    pen.Box(0.42f, 0.60f, 0.16f, 0.30f, 0.04f);
    pen.Hole(false);
}

void Share(IconPen& pen)
{
    pen.Stroke({{0.70f, 0.24f}, {0.30f, 0.50f}, {0.70f, 0.76f}}, 0.08f);
    pen.Disc(0.70f, 0.24f, 0.13f);
    pen.Disc(0.30f, 0.50f, 0.13f);
    pen.Disc(0.70f, 0.76f, 0.13f);
}

void Leaderboard(IconPen& pen)
{
    pen.Box(0.12f, 0.48f, 0.25f, 0.38f, 0.05f);
    pen.Box(0.375f, 0.26f, 0.25f, 0.60f, 0.05f);
    pen.Box(0.63f, 0.58f, 0.25f, 0.28f, 0.05f);
    pen.Hole(true);
    pen.Stroke({{0.455f, 0.40f}, {0.50f, 0.36f}, {0.50f, 0.60f}}, 0.065f);
    pen.Hole(false);
}

void Pause(IconPen& pen)
{
    pen.Box(0.26f, 0.20f, 0.17f, 0.60f, 0.06f);
    pen.Box(0.57f, 0.20f, 0.17f, 0.60f, 0.06f);
}

void Play(IconPen& pen) { pen.Shape({{0.36f, 0.22f}, {0.82f, 0.5f}, {0.36f, 0.78f}}, 0.10f); }

void Save(IconPen& pen)
{
    pen.Shape({{0.19f, 0.19f}, {0.66f, 0.19f}, {0.81f, 0.34f}, {0.81f, 0.81f}, {0.19f, 0.81f}}, 0.08f);
    pen.Hole(true);
    pen.Box(0.30f, 0.52f, 0.40f, 0.22f, 0.04f);
    // Starts at 0.15, where the body's rounded outline begins, so the notch cuts through the top
    // edge.
    pen.Box(0.32f, 0.15f, 0.30f, 0.20f, 0.03f);
    pen.Hole(false);
    // Drawn after erasing ends, as a solid bar standing inside the notch just cut.
    pen.Box(0.50f, 0.19f, 0.07f, 0.12f, 0.02f);
}

void Close(IconPen& pen)
{
    pen.Stroke({{0.27f, 0.27f}, {0.73f, 0.73f}}, 0.15f);
    pen.Stroke({{0.73f, 0.27f}, {0.27f, 0.73f}}, 0.15f);
}

void Store(IconPen& pen)
{
    pen.Stroke({{0.08f, 0.22f}, {0.20f, 0.22f}, {0.31f, 0.64f}, {0.80f, 0.64f}}, 0.08f);
    pen.Shape({{0.24f, 0.32f}, {0.88f, 0.32f}, {0.80f, 0.55f}, {0.30f, 0.55f}}, 0.06f);
    pen.Disc(0.37f, 0.80f, 0.075f);
    pen.Disc(0.73f, 0.80f, 0.075f);
}

void Help(IconPen& pen)
{
    std::vector<Vector2> hook;
    const Vector2 c{0.5f, 0.35f};
    const float r = 0.18f;
    for (int i = 0; i <= 24; ++i) {
        // Sweeps from 180 to 410 degrees: from the left, over the top, to the lower right at about
        // (0.62, 0.49). The stem's points join the same polyline, so hook and stem are one
        // unbroken stroke.
        float degrees = 180.0f + 230.0f * static_cast<float>(i) / 24.0f;
        float radians = degrees * Pi / 180;
        hook.push_back({c.x + r * std::cos(radians), c.y + r * std::sin(radians)});
    }
    hook.push_back({0.5f, 0.58f});
    hook.push_back({0.5f, 0.63f});
    pen.Stroke(hook, 0.14f);
    pen.Disc(0.5f, 0.82f, 0.085f);
}

void Video(IconPen& pen)
{
    pen.Box(0.10f, 0.27f, 0.56f, 0.46f, 0.09f);
    pen.Shape({{0.70f, 0.5f}, {0.90f, 0.32f}, {0.90f, 0.68f}}, 0.06f);
    pen.Hole(true);
    pen.Shape({{0.31f, 0.39f}, {0.49f, 0.5f}, {0.31f, 0.61f}}, 0.03f);
    pen.Hole(false);
}

void StarIcon(IconPen& pen) { pen.Shape(Star({0.5f, 0.54f}, 0.40f, 0.18f), 0.07f); }

void PaletteIcon(IconPen& pen)
{
    pen.Disc(0.5f, 0.5f, 0.38f);
    pen.Hole(true);
    // Centred about 0.43 from the middle, beyond the disc's radius of 0.38, so it bites into the
    // rim; the five smaller holes lie wholly inside.
    pen.Disc(0.84f, 0.76f, 0.17f);
    pen.Disc(0.58f, 0.68f, 0.08f);
    pen.Disc(0.30f, 0.44f, 0.07f);
    pen.Disc(0.46f, 0.28f, 0.07f);
    pen.Disc(0.67f, 0.32f, 0.07f);
    pen.Disc(0.30f, 0.67f, 0.07f);
    pen.Hole(false);
}

void Gear(IconPen& pen)
{
    for (int tooth = 0; tooth < 8; ++tooth) {
        float angle = static_cast<float>(tooth) * Pi / 4;
        float c = std::cos(angle);
        float sn = std::sin(angle);
        // Each tooth starts at 0.22, inside the 0.29 disc drawn next, which covers the inner ends.
        // The centre hole has to come last or the disc would fill it.
        pen.Stroke({{0.5f + 0.22f * c, 0.5f + 0.22f * sn}, {0.5f + 0.38f * c, 0.5f + 0.38f * sn}}, 0.15f);
    }
    pen.Disc(0.5f, 0.5f, 0.29f);
    pen.Hole(true);
    pen.Disc(0.5f, 0.5f, 0.12f);
    pen.Hole(false);
}

void Speaker(IconPen& pen)
{
    pen.Shape({{0.12f, 0.38f}, {0.28f, 0.38f}, {0.50f, 0.18f}, {0.50f, 0.82f}, {0.28f, 0.62f}, {0.12f, 0.62f}}, 0.05f);
    // Both waves share the centre (0.50, 0.5) and the same angles, 50 degrees either side of
    // straight right, so they stay concentric.
    pen.Arc(0.50f, 0.5f, 0.17f, 0.07f, -50, 50);
    pen.Arc(0.50f, 0.5f, 0.32f, 0.07f, -50, 50);
}

void Note(IconPen& pen)
{
    pen.Shape({{0.38f, 0.24f}, {0.80f, 0.14f}, {0.80f, 0.30f}, {0.38f, 0.40f}}, 0.04f);
    pen.Stroke({{0.41f, 0.26f}, {0.41f, 0.72f}}, 0.08f);
    pen.Stroke({{0.77f, 0.16f}, {0.77f, 0.64f}}, 0.08f);
    pen.Disc(0.31f, 0.74f, 0.12f);
    pen.Disc(0.67f, 0.66f, 0.12f);
}

// A phone shaking: its body, its screen, and a zigzag on each side.
void Buzz(IconPen& pen)
{
    pen.Box(0.35f, 0.17f, 0.30f, 0.66f, 0.07f);
    pen.Hole(true);
    pen.Box(0.41f, 0.26f, 0.18f, 0.44f, 0.02f);
    pen.Hole(false);
    pen.Stroke({{0.23f, 0.32f}, {0.15f, 0.42f}, {0.23f, 0.52f}, {0.15f, 0.62f}, {0.23f, 0.72f}}, 0.06f);
    pen.Stroke({{0.77f, 0.32f}, {0.85f, 0.42f}, {0.77f, 0.52f}, {0.85f, 0.62f}, {0.77f, 0.72f}}, 0.06f);
}

// An arrow down into a tray: the app comes onto the phone.
void Install(IconPen& pen)
{
    pen.Stroke({{0.5f, 0.14f}, {0.5f, 0.50f}}, 0.12f);
    // The head's base is at 0.44 and the shaft ends at 0.50, an overlap that leaves no seam.
    pen.Shape(Head({0.5f, 0.66f}, 0, 1, 0.22f, 0.18f), 0.05f);
    pen.Stroke({{0.17f, 0.60f}, {0.17f, 0.84f}, {0.83f, 0.84f}, {0.83f, 0.60f}}, 0.10f);
}

void Exchange(IconPen& pen)
{
    pen.Stroke({{0.14f, 0.34f}, {0.68f, 0.34f}}, 0.12f);
    pen.Shape(Head({0.88f, 0.34f}, 1, 0, 0.24f, 0.16f), 0.05f);
    // The lower arrow is the upper one mirrored left to right: each x becomes 1 - x, as 0.14
    // becomes 0.86.
    pen.Stroke({{0.86f, 0.66f}, {0.32f, 0.66f}}, 0.12f);
    pen.Shape(Head({0.12f, 0.66f}, -1, 0, 0.24f, 0.16f), 0.05f);
}

void Bomb(IconPen& pen)
{
    pen.Disc(0.44f, 0.60f, 0.29f);
    pen.Stroke({{0.61f, 0.38f}, {0.67f, 0.32f}}, 0.17f);
    pen.Stroke({{0.68f, 0.30f}, {0.72f, 0.20f}, {0.80f, 0.15f}}, 0.05f);
    pen.Shape(Star({0.84f, 0.13f}, 0.11f, 0.05f), 0.02f);
    pen.Hole(true);
    // A highlight cut into the body's upper left; at radius 0.19 and width 0.06 it stays well
    // inside the 0.29 disc.
    pen.Arc(0.44f, 0.60f, 0.19f, 0.06f, 200, 250);
    pen.Hole(false);
}

template <typename Draw>
void PaintIcon(engine::Sprite& sprite, float x, float y, float size, Color color, Draw draw)
{
    // As large as the whole sprite rather than the icon's box, so both use the same pixel
    // coordinates and the layer goes back at (0, 0).
    engine::Sprite layer("icon", sprite.Width(), sprite.Height());
    IconPen pen(layer, x, y, size, color);
    draw(pen);
    SpritePainter(sprite).DrawSprite(layer, 0, 0);
}

} // namespace

void IconPainter::Button(engine::Sprite& sprite, ButtonIcon icon, float x, float y, float size, Color color)
{
    PaintIcon(sprite, x, y, size, color, [icon](IconPen& pen) {
        // There is no default case: a new icon needs its own line here, or nothing is drawn for
        // it.
        switch (icon) {
        case ButtonIcon::Restart: Restart(pen); break;
        case ButtonIcon::Home: Home(pen); break;
        case ButtonIcon::Share: Share(pen); break;
        case ButtonIcon::Leaderboard: Leaderboard(pen); break;
        case ButtonIcon::Pause: Pause(pen); break;
        case ButtonIcon::Play: Play(pen); break;
        case ButtonIcon::Save: Save(pen); break;
        case ButtonIcon::Close: Close(pen); break;
        case ButtonIcon::Store: Store(pen); break;
        case ButtonIcon::Help: Help(pen); break;
        case ButtonIcon::Video: Video(pen); break;
        case ButtonIcon::Star: StarIcon(pen); break;
        case ButtonIcon::Palette: PaletteIcon(pen); break;
        case ButtonIcon::Settings: Gear(pen); break;
        case ButtonIcon::Sound: Speaker(pen); break;
        case ButtonIcon::Music: Note(pen); break;
        case ButtonIcon::Vibration: Buzz(pen); break;
        case ButtonIcon::Install: Install(pen); break;
        }
    });
}

void IconPainter::Tool(engine::Sprite& sprite, int tool, float x, float y, float size, Color color)
{
    // Checked before any painting, so a bad number leaves the sprite untouched, and the else
    // branch below can only mean tool 1.
    if (tool != 0 && tool != 1)
        throw std::out_of_range("tool " + std::to_string(tool) + " is neither 0 (exchange) nor 1 (destroy)");
    PaintIcon(sprite, x, y, size, color, [tool](IconPen& pen) {
        if (tool == 0)
            Exchange(pen);
        else
            Bomb(pen);
    });
}

} // namespace game
