/*
 * Builds the title's letters and characters as lists of polylines that follow the middle of the
 * pen. Arc and Curve sample round shapes into points, and Then chains pieces into one stroke, so
 * that a bend is drawn without lifting the pen. The Latin letters share one bowl and are inset by
 * half a pen width, so their drawn edges land on the baseline and the x-height. Both words are
 * kept in static tables and returned by reference; TitlePainter scales copies of them.
 */
#include "game/art/StrokeGlyphs.h"

#include <cmath>

namespace game {

using engine::Vector2;

namespace {

using Stroke = std::vector<Vector2>;

constexpr float Pi = 3.14159265358979f;
// Centre lines stay this far inside the letter's outer edge: a foot standing on the baseline ends
// at y = -0.15, and the pen covers the rest.
constexpr float Half = StrokeGlyphs::LatinStroke / 2;
// Centre line of a round bowl that fills the x-height.
constexpr float BowlRadius = 0.5f - Half;
// With the radius of 0.35 the centre line runs from y = -0.85 to -0.15, and the pen widens that to
// -1 and 0.
constexpr Vector2 Bowl{0.5f, -0.5f};

// Points along the clockwise arc from start to end degrees (0 pointing right, y downwards).
Stroke Arc(Vector2 centre, float radius, float start, float end, int segments = 28)
{
    Stroke points;
    for (int i = 0; i <= segments; ++i) {
        // Both ends are included, giving segments + 1 points. An end below start walks the arc the
        // other way round, as LetterE needs.
        float degrees = start + (end - start) * static_cast<float>(i) / static_cast<float>(segments);
        float radians = degrees * Pi / 180;
        points.push_back({centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)});
    }
    return points;
}

// Points along the quadratic curve from a to b pulled towards control.
Stroke Curve(Vector2 a, Vector2 control, Vector2 b, int segments = 14)
{
    // The curve starts at a and ends at b but only leans towards control, without passing through
    // it unless the points line up that way.
    Stroke points;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1 - t;
        points.push_back({u * u * a.x + 2 * u * t * control.x + t * t * b.x,
                          u * u * a.y + 2 * u * t * control.y + t * t * b.y});
    }
    return points;
}

// The stroke start followed by the points of tail.
Stroke Then(Stroke start, const Stroke& tail)
{
    // A straight line links the last point of start to the first of tail, unless the two coincide.
    start.insert(start.end(), tail.begin(), tail.end());
    return start;
}

StrokeGlyphs::Glyph CapitalM()
{
    return {1.3f, {{{Half, -Half}, {Half, -1.5f + Half}, {0.65f, -0.62f}, {1.3f - Half, -1.5f + Half},
                    {1.3f - Half, -Half}}}};
}

StrokeGlyphs::Glyph LetterE()
{
    // The bar runs left to right, then the arc goes on from its right end over the top, down the
    // left side and along the bottom. It stops at -318 degrees, the same as 42, which leaves the
    // opening below the bar on the right.
    return {1.0f,
            {{{Bowl.x - BowlRadius, Bowl.y}, {Bowl.x + BowlRadius, Bowl.y}}, Arc(Bowl, BowlRadius, 0, -318)}};
}

StrokeGlyphs::Glyph LetterR()
{
    // The arc's centre lies one radius right of the stem, so at 180 degrees it starts on the stem
    // itself; it ends 22 degrees past the top.
    return {0.72f, {{{Half, -1 + Half}, {Half, -Half}}, Arc({Half + BowlRadius, Bowl.y}, BowlRadius, 180, 292)}};
}

StrokeGlyphs::Glyph LetterG()
{
    float stem = Bowl.x + BowlRadius;
    // The stem runs down into the hook, whose 0 degree point has the same x. The hook's lowest
    // centre line is 0.1 + 0.35 = 0.45, and half the pen brings it to the descender depth of 0.6.
    return {1.0f,
            {Arc(Bowl, BowlRadius, 0, 360, 40),
             Then({{stem, -1 + Half}}, Arc({Bowl.x, 0.1f}, BowlRadius, 0, 150))}};
}

StrokeGlyphs::Glyph LetterF()
{
    float stem = 0.3f;
    // The hook's centre is placed so that its top reaches -1.5 at the pen's outer edge; the
    // crossbar's upper edge lies at the x-height.
    return {0.78f,
            {Then({{stem, -Half}}, Arc({stem + 0.28f, -1.5f + Half + 0.28f}, 0.28f, 180, 300)),
             {{Half - 0.1f, -1 + Half}, {0.66f, -1 + Half}}}};
}

StrokeGlyphs::Glyph LetterA()
{
    float stem = Bowl.x + BowlRadius;
    return {1.0f, {Arc(Bowl, BowlRadius, 0, 360, 40), {{stem, -1 + Half}, {stem, -Half}}}};
}

StrokeGlyphs::Glyph LetterL() { return {StrokeGlyphs::LatinStroke, {{{Half, -1.5f + Half}, {Half, -Half}}}}; }

} // namespace

const std::vector<StrokeGlyphs::Glyph>& StrokeGlyphs::Mergefall()
{
    // Repeated letters are separate entries, because TitlePainter picks a colour by position in
    // this list.
    static const std::vector<Glyph> glyphs = {CapitalM(), LetterE(), LetterR(), LetterG(), LetterE(),
                                              LetterF(),  LetterA(), LetterL(), LetterL()};
    return glyphs;
}

const std::vector<StrokeGlyphs::Glyph>& StrokeGlyphs::ChineseTitle()
{
    // 合
    Glyph he{1, {Curve({0.50f, 0.05f}, {0.32f, 0.32f}, {0.06f, 0.46f}),
                 Curve({0.50f, 0.05f}, {0.68f, 0.32f}, {0.94f, 0.46f}),
                 {{0.30f, 0.45f}, {0.70f, 0.45f}},
                 {{0.22f, 0.60f}, {0.22f, 0.96f}},
                 {{0.22f, 0.60f}, {0.78f, 0.60f}, {0.78f, 0.96f}},
                 {{0.22f, 0.92f}, {0.78f, 0.92f}}}};
    // 成
    Glyph cheng{1, {{{0.14f, 0.30f}, {0.90f, 0.30f}},
                    Then({{0.18f, 0.30f}}, Curve({0.18f, 0.60f}, {0.17f, 0.82f}, {0.06f, 0.95f})),
                    {{0.18f, 0.56f}, {0.42f, 0.56f}, {0.41f, 0.84f}, {0.33f, 0.80f}},
                    Then(Curve({0.56f, 0.06f}, {0.60f, 0.62f}, {0.92f, 0.93f}), {{0.95f, 0.74f}}),
                    Curve({0.86f, 0.48f}, {0.72f, 0.72f}, {0.48f, 0.88f}),
                    {{0.72f, 0.08f}, {0.82f, 0.18f}}}};
    // 方
    Glyph fang{1, {{{0.48f, 0.04f}, {0.54f, 0.16f}},
                   {{0.08f, 0.28f}, {0.92f, 0.28f}},
                   Then({{0.40f, 0.28f}}, Curve({0.40f, 0.55f}, {0.36f, 0.82f}, {0.10f, 0.96f})),
                   Then(Then({{0.40f, 0.50f}}, Curve({0.78f, 0.50f}, {0.78f, 0.90f}, {0.66f, 0.94f})),
                        {{0.58f, 0.88f}})}};
    // 块
    Glyph kuai{1, {{{0.06f, 0.40f}, {0.32f, 0.40f}},
                   {{0.19f, 0.14f}, {0.19f, 0.80f}},
                   {{0.04f, 0.88f}, {0.34f, 0.74f}},
                   {{0.46f, 0.30f}, {0.84f, 0.30f}, {0.84f, 0.58f}},
                   {{0.38f, 0.58f}, {0.96f, 0.58f}},
                   Then({{0.65f, 0.08f}}, Curve({0.65f, 0.58f}, {0.62f, 0.84f}, {0.42f, 0.96f})),
                   Curve({0.70f, 0.68f}, {0.80f, 0.86f}, {0.96f, 0.96f})}};
    // TitlePainter sets these out from left to right by its own box size and gap, so the advance
    // of 1 takes no part in their spacing.
    static const std::vector<Glyph> glyphs = {he, cheng, fang, kuai};
    return glyphs;
}

} // namespace game
