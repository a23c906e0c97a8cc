/*
 * Rasterises shapes and other sprites into a sprite's 32-bit pixels on the CPU. Round shapes,
 * strokes and lines give a bounding box and a signed distance function to one shared loop, which
 * turns the distance at a pixel centre into coverage; polygons collect coverage row by row from
 * edge crossings instead. Both routes, and sprite drawing, end in one blend step that applies the
 * current opacity and erase mode, so these must be set before the shape is drawn. Paint is asked
 * for a colour once per row, by height alone. After the pixels change, the sprite's version is
 * raised so that the texture cache uploads them again.
 */
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
// Vertical coverage of polygons comes in steps of 1/16: a level edge through the middle of a pixel
// row leaves 8 of 16 sub-rows inside, a coverage of 0.5.
constexpr int SubRows = 16;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The word is 0xAARRGGBB with straight alpha, while Color lists alpha last: 0x80FF0000 becomes r =
// 1, g = b = 0, a = 128 / 255.
Color Unpack(uint32_t pixel)
{
    return {static_cast<float>((pixel >> 16) & 0xFF) / 255.0f, static_cast<float>((pixel >> 8) & 0xFF) / 255.0f,
            static_cast<float>(pixel & 0xFF) / 255.0f, static_cast<float>((pixel >> 24) & 0xFF) / 255.0f};
}

// Clamping comes first so that a value outside 0 to 1 cannot spill into the neighbouring channel's
// bits in Pack. Rounding to nearest, not down, lets an unpacked channel return to the same byte.
uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); }

uint32_t Pack(Color c) { return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b); }

// Signed distance from (px, py) to a rounded box centred at (cx, cy) with half sizes hx, hy.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float radius)
{
    // The rounded box is a smaller box, shrunk by radius on each side, grown again by radius. qx
    // and qy say how far the point lies beyond that smaller box on each axis, negative when within
    // it.
    float qx = std::abs(px - cx) - (hx - radius);
    float qy = std::abs(py - cy) - (hy - radius);
    // Past a corner both parts count, which gives the round corner; beside a flat side only one
    // does.
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Within the smaller box the nearer side decides. At the centre of a 20 x 10 box with radius
    // 2, qx = -8 and qy = -3, so the result is 0 - 3 - 2 = -5, the distance to the long sides.
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

// Distance from p to the segment from a to b.
float SegmentDistance(float px, float py, Vector2 a, Vector2 b)
{
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float lengthSquared = dx * dx + dy * dy;
    // h is the place of the nearest point along the segment, held to its ends. From (0, 0) to (10,
    // 0), the point (13, 4) gets h = 1 and a distance of 5. A segment of no length takes h = 0 and
    // acts as a point, avoiding a division by zero.
    float h = lengthSquared > 0 ? Clamp01(((px - a.x) * dx + (py - a.y) * dy) / lengthSquared) : 0;
    return Length(px - a.x - dx * h, py - a.y - dy * h);
}

// Angle of (x, y) in degrees from 0 to 360, clockwise on the image.
float AngleOf(float x, float y)
{
    // atan2 gives -180 to 180, and since y grows downwards a positive angle turns clockwise. The
    // point (0, -1), straight up, gives -90 and so becomes 270.
    float degrees = std::atan2(y, x) * 180.0f / Pi;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// The inverse of AngleOf for a given radius: 90 degrees is the point straight below the centre.
Vector2 PointAt(Vector2 centre, float radius, float degrees)
{
    float radians = degrees * Pi / 180.0f;
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

} // namespace

// Only a reference is kept, so target must outlive the painter.
SpritePainter::SpritePainter(Sprite& target) : sprite(target) {}

void SpritePainter::Clear(Color color)
{
    // Erase mode and opacity have no say here: the packed colour replaces the pixels, alpha
    // included.
    std::fill(sprite.Pixels().begin(), sprite.Pixels().end(), Pack(color));
    ++sprite.version;
}

void SpritePainter::SetErase(bool eraseMode) { erase = eraseMode; }

// The new value replaces the earlier one; successive calls do not multiply together.
void SpritePainter::SetOpacity(float value) { opacity = Clamp01(value); }

// Leaves sprite.version as it is, so that loops over many pixels, such as DrawSprite, can raise it
// once at their end.
void SpritePainter::BlendPixel(int x, int y, Color color, float coverage)
{
    if (x < 0 || y < 0 || x >= sprite.Width() || y >= sprite.Height())
        return;
    uint32_t& pixel = sprite.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(sprite.Width()) +
                                      static_cast<size_t>(x)];
    // This is the same test Blend makes before it uses solid, so the colour is packed only when it
    // will be written; the 0 passed otherwise is not read.
    const bool covers = !erase && Clamp01(color.a * coverage * opacity) >= 1;
    Blend(pixel, color, coverage, covers ? Pack({color.r, color.g, color.b, 1}) : 0);
}

void SpritePainter::Blend(uint32_t& pixel, Color color, float coverage, uint32_t solid) const
{
    float a = Clamp01(color.a * coverage * opacity);
    if (a <= 0)
        return;
    // Wholly covered by an opaque colour, the pixel is that colour whatever lay under it.
    if (a >= 1 && !erase) {
        pixel = solid;
        return;
    }
    Color under = Unpack(pixel);
    if (erase) {
        // Erasing scales down the alpha and keeps the colour under it. The drawn colour's red,
        // green and blue do not matter, but its alpha does: a = 0.25 turns an opaque pixel's alpha
        // into 0.75.
        under.a *= 1 - a;
        pixel = Pack(under);
        return;
    }
    // Source-over with straight alpha: the colours are weighted by their alpha and divided by the
    // total again. With a = 0.5 over a pixel of alpha 0.5, outA is 0.75 and keep is 0.25, so the
    // new colour has two thirds of the weight.
    float outA = a + under.a * (1 - a);
    Color out{0, 0, 0, outA};
    if (outA > 0) {
        float keep = under.a * (1 - a);
        out.r = (color.r * a + under.r * keep) / outA;
        out.g = (color.g * a + under.g * keep) / outA;
        out.b = (color.b * a + under.b * keep) / outA;
    }
    pixel = Pack(out);
}

template <typename Distance>
void SpritePainter::FillDistance(float x0, float y0, float x1, float y1, const Distance& distance,
                                 const Paint& paint, float feather)
{
    // The lower limit keeps the division by feather below defined; a feather of 0 gives an almost
    // hard edge.
    feather = std::max(feather, 0.01f);
    // Coverage reaches feather / 2 beyond the outline, so the box must grow by that much or a soft
    // edge would be cut off; one more pixel is slack.
    float margin = feather / 2 + 1;
    // Clipping to the image here is what lets the loop index rows with no test per pixel. A box
    // wholly outside leaves an empty range.
    int left = std::max(0, static_cast<int>(std::floor(x0 - margin)));
    int top = std::max(0, static_cast<int>(std::floor(y0 - margin)));
    int right = std::min(sprite.Width(), static_cast<int>(std::ceil(x1 + margin)));
    int bottom = std::min(sprite.Height(), static_cast<int>(std::ceil(y1 + margin)));
    uint32_t* pixels = sprite.Pixels().data();
    for (int y = top; y < bottom; ++y) {
        float cy = static_cast<float>(y) + 0.5f;
        // The colour and its opaque packing are worked out once per row, as they do not depend on
        // x.
        Color color = paint.At(cy);
        const uint32_t solid = Pack({color.r, color.g, color.b, 1});
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(sprite.Width());
        for (int x = left; x < right; ++x) {
            // Coverage is 0.5 on the outline, 1 from feather / 2 inside it and 0 from feather / 2
            // outside. With feather 4, a centre 1 pixel inside gets 0.5 + 1 / 4 = 0.75.
            float coverage = Clamp01(0.5f - distance(static_cast<float>(x) + 0.5f, cy) / feather);
            if (coverage > 0)
                Blend(row[x], color, coverage, solid);
        }
    }
    ++sprite.version;
}

void SpritePainter::FillRoundedRect(float x, float y, float width, float height, float radius, const Paint& paint,
                                    float feather)
{
    float hx = width / 2;
    float hy = height / 2;
    // A radius beyond half the shorter side would turn the inner box inside out. For a 10 x 4 box,
    // radius 9 becomes 2 and the short ends become half circles.
    float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    float cx = x + hx;
    float cy = y + hy;
    FillDistance(x, y, x + width, y + height,
                 [=](float px, float py) { return RoundedBoxDistance(px, py, cx, cy, hx, hy, r); }, paint, feather);
}

void SpritePainter::StrokeRoundedRect(float x, float y, float width, float height, float radius, float lineWidth,
                                      const Paint& paint)
{
    float hx = width / 2;
    float hy = height / 2;
    float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    float cx = x + hx;
    float cy = y + hy;
    float half = lineWidth / 2;
    // The absolute value makes the distance count from the outline on both sides, and taking off
    // half leaves a band: a lineWidth of 4 covers distances from -2 to 2. The box grows by half
    // for the outer part of that band.
    FillDistance(x - half, y - half, x + width + half, y + height + half,
                 [=](float px, float py) { return std::abs(RoundedBoxDistance(px, py, cx, cy, hx, hy, r)) - half; },
                 paint, 1);
}

void SpritePainter::FillCircle(Vector2 centre, float radius, const Paint& paint, float feather)
{
    FillDistance(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
                 [=](float px, float py) { return Length(px - centre.x, py - centre.y) - radius; }, paint, feather);
}

void SpritePainter::FillEllipse(Vector2 centre, float radiusX, float radiusY, const Paint& paint)
{
    // Distance estimate of an ellipse: exact on the outline, close enough within a pixel of it.
    FillDistance(centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY,
                 [=](float px, float py) {
                     float dx = px - centre.x;
                     float dy = py - centre.y;
                     // k0 is 1 on the outline, and k1 / k0 is how fast k0 changes per pixel, so
                     // (k0 - 1) divided by that rate estimates the distance. With half-axes 10 and
                     // 5, a point 12 to the right has k0 = 1.2 and k1 = 0.12, giving 1.2 * 0.2 /
                     // 0.12 = 2.
                     float k0 = Length(dx / radiusX, dy / radiusY);
                     float k1 = Length(dx / (radiusX * radiusX), dy / (radiusY * radiusY));
                     // k1 is 0 at the centre, where the nearest outline point is one shorter
                     // half-axis away.
                     return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radiusX, radiusY);
                 },
                 paint, 1);
}

void SpritePainter::StrokeCircle(Vector2 centre, float radius, float lineWidth, const Paint& paint)
{
    float outer = radius + lineWidth / 2;
    FillDistance(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer,
                 [=](float px, float py) {
                     return std::abs(Length(px - centre.x, py - centre.y) - radius) - lineWidth / 2;
                 },
                 paint, 1);
}

void SpritePainter::StrokeArc(Vector2 centre, float radius, float lineWidth, float startDegrees, float endDegrees,
                              const Paint& paint)
{
    float span = endDegrees - startDegrees;
    // Full turns are handled first, since the fmod below would reduce 360 to 0 and leave only a
    // dot.
    if (span >= 360) {
        StrokeCircle(centre, radius, lineWidth, paint);
        return;
    }
    // An end before the start wraps round: 350 to 10 gives -340, then a span of 20 degrees.
    span = std::fmod(span, 360.0f);
    if (span < 0)
        span += 360;
    // start is brought into the same 0 to 360 range as AngleOf, so that one added turn is enough
    // in the distance function.
    float start = std::fmod(startDegrees, 360.0f);
    if (start < 0)
        start += 360;
    Vector2 first = PointAt(centre, radius, start);
    Vector2 last = PointAt(centre, radius, start + span);
    float half = lineWidth / 2;
    float outer = radius + half;
    FillDistance(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer,
                 [=](float px, float py) {
                     float dx = px - centre.x;
                     float dy = py - centre.y;
                     // Degrees clockwise from the start of the arc. With start 350 and span 20, a
                     // pixel at 5 degrees gives -345, then 15, and lies within the arc.
                     float along = AngleOf(dx, dy) - start;
                     if (along < 0)
                         along += 360;
                     if (along <= span)
                         return std::abs(Length(dx, dy) - radius) - half;
                     // Beyond the sweep the nearer end point decides, which makes the round ends.
                     return std::min(Length(px - first.x, py - first.y), Length(px - last.x, py - last.y)) - half;
                 },
                 paint, 1);
}

void SpritePainter::StrokeLine(Vector2 a, Vector2 b, float lineWidth, const Paint& paint, LineCap cap,
                               float feather)
{
    float half = lineWidth / 2;
    float x0 = std::min(a.x, b.x) - half;
    float y0 = std::min(a.y, b.y) - half;
    float x1 = std::max(a.x, b.x) + half;
    float y1 = std::max(a.y, b.y) + half;
    if (cap == LineCap::Round) {
        FillDistance(x0, y0, x1, y1, [=](float px, float py) { return SegmentDistance(px, py, a, b) - half; }, paint,
                     feather);
        return;
    }
    // A butt line of no length has no direction and draws nothing, while the round cap above draws
    // a dot.
    float length = Length(b.x - a.x, b.y - a.y);
    if (length <= 0)
        return;
    float ux = (b.x - a.x) / length;
    float uy = (b.y - a.y) / length;
    FillDistance(x0, y0, x1, y1,
                 [=](float px, float py) {
                     // The pixel is measured in the line's own axes, along it from a and across
                     // it, so a slanted line becomes an upright box.
                     float along = (px - a.x) * ux + (py - a.y) * uy;
                     float across = -(px - a.x) * uy + (py - a.y) * ux;
                     // The distance to a box of length by lineWidth with square corners. For
                     // length 10 and half 1, a point on the axis 12 from a has qx = 2 and qy = -1,
                     // so it lies 2 beyond the end.
                     float qx = std::abs(along - length / 2) - length / 2;
                     float qy = std::abs(across) - half;
                     return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
                 },
                 paint, feather);
}

void SpritePainter::StrokePolyline(const std::vector<Vector2>& points, float lineWidth, const Paint& paint,
                                   bool closed, float feather)
{
    if (points.empty())
        return;
    float half = lineWidth / 2;
    float x0 = points[0].x;
    float y0 = points[0].y;
    float x1 = x0;
    float y1 = y0;
    for (Vector2 p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // A copy, as closing the line adds the first point again. With two points the closing segment
    // would only retrace the first one.
    std::vector<Vector2> path = points;
    if (closed && points.size() > 2)
        path.push_back(points[0]);
    // A segment whose box lies beyond the stroke's reach of a pixel cannot be what the pixel's coverage comes
    // from: such a pixel is either left uncovered anyway or has a nearer segment. Skipping those leaves every
    // pixel as it was and spares most of the distances.
    const float reach = half + std::max(feather, 0.01f) / 2 + 1;
    FillDistance(x0 - half, y0 - half, x1 + half, y1 + half,
                 [path, half, reach](float px, float py) {
                     // Starting from the first point lets a single point draw a round dot, and
                     // gives a finite distance when all segments are skipped.
                     float nearest = Length(px - path[0].x, py - path[0].y);
                     for (size_t i = 1; i < path.size(); ++i) {
                         const Vector2 a = path[i - 1];
                         const Vector2 b = path[i];
                         if (px < std::min(a.x, b.x) - reach || px > std::max(a.x, b.x) + reach ||
                             py < std::min(a.y, b.y) - reach || py > std::max(a.y, b.y) + reach)
                             continue;
                         // The segments merge into one nearest distance before blending, so a
                         // translucent line is not painted twice where its segments meet.
                         nearest = std::min(nearest, SegmentDistance(px, py, a, b));
                     }
                     return nearest - half;
                 },
                 paint, feather);
}

void SpritePainter::FillPolygon(const std::vector<Vector2>& points, const Paint& paint, FillRule rule)
{
    FillPath({points}, paint, rule);
}

void SpritePainter::FillPath(const std::vector<std::vector<Vector2>>& contours, const Paint& paint, FillRule rule)
{
    // a is the end with the smaller y; direction keeps which way the contour ran, 1 for down the
    // image and -1 for up.
    struct Edge {
        Vector2 a;
        Vector2 b;
        int direction;
    };
    std::vector<Edge> edges;
    float minX = static_cast<float>(sprite.Width());
    float minY = static_cast<float>(sprite.Height());
    float maxX = 0;
    float maxY = 0;
    for (const std::vector<Vector2>& contour : contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
            Vector2 a = contour[i];
            // The last point joins the first, so callers need not repeat it.
            Vector2 b = contour[(i + 1) % contour.size()];
            minX = std::min(minX, a.x);
            minY = std::min(minY, a.y);
            maxX = std::max(maxX, a.x);
            maxY = std::max(maxY, a.y);
            // Level edges are left out: a sub-row cannot cross them, and their zero height would
            // be a divisor below.
            if (a.y != b.y)
                edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
        }
    }
    if (edges.empty())
        return;
    int left = std::max(0, static_cast<int>(std::floor(minX)));
    int right = std::min(sprite.Width(), static_cast<int>(std::ceil(maxX)) + 1);
    int top = std::max(0, static_cast<int>(std::floor(minY)));
    int bottom = std::min(sprite.Height(), static_cast<int>(std::ceil(maxY)) + 1);
    if (left >= right || top >= bottom)
        return;
    // Coverage of one pixel row, indexed from left and reused for each row.
    std::vector<float> coverage(static_cast<size_t>(right - left), 0.0f);
    std::vector<std::pair<float, int>> crossings;
    const float weight = 1.0f / SubRows;
    // Adds one sub-row's stretch to the pixels it touches, by the width covered in each. From 2.25
    // to 4.5, pixel 2 gets 0.75, pixel 3 gets 1 and pixel 4 gets 0.5, each times 1/16.
    auto addSpan = [&](float from, float to) {
        // Crossings may lie outside the image, so the ends are held to the buffer's range before
        // they become indices.
        from = std::clamp(from, static_cast<float>(left), static_cast<float>(right));
        to = std::clamp(to, static_cast<float>(left), static_cast<float>(right));
        if (to <= from)
            return;
        int first = static_cast<int>(std::floor(from));
        // A stretch ending exactly at right would name a pixel past the buffer; the last pixel
        // takes it instead, with a full width of 1.
        int last = std::min(static_cast<int>(std::floor(to)), right - 1);
        if (first == last) {
            coverage[static_cast<size_t>(first - left)] += (to - from) * weight;
            return;
        }
        coverage[static_cast<size_t>(first - left)] += (static_cast<float>(first + 1) - from) * weight;
        for (int i = first + 1; i < last; ++i)
            coverage[static_cast<size_t>(i - left)] += weight;
        coverage[static_cast<size_t>(last - left)] += (to - static_cast<float>(last)) * weight;
    };
    for (int y = top; y < bottom; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int s = 0; s < SubRows; ++s) {
            // Sub-rows are sampled at their middles: row 3 starts at 3.03125 and steps by 0.0625.
            float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            crossings.clear();
            for (const Edge& edge : edges) {
                // The upper end counts and the lower does not, so a corner where one edge passes
                // on to the next is crossed once, not twice.
                if (sy < edge.a.y || sy >= edge.b.y)
                    continue;
                float t = (sy - edge.a.y) / (edge.b.y - edge.a.y);
                crossings.emplace_back(edge.a.x + (edge.b.x - edge.a.x) * t, edge.direction);
            }
            // Left to right order is what makes the running winding and the even-odd count below
            // mean anything.
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                // The state after crossing i holds up to crossing i + 1. For two nested squares
                // running the same way, the winding goes 1, 2, 1: NonZero fills all three
                // stretches, EvenOdd leaves the middle one empty.
                bool inside = rule == FillRule::NonZero ? winding != 0 : (i % 2) == 0;
                if (inside)
                    addSpan(crossings[i].first, crossings[i + 1].first);
            }
        }
        Color color = paint.At(static_cast<float>(y) + 0.5f);
        const uint32_t solid = Pack({color.r, color.g, color.b, 1});
        uint32_t* row = sprite.Pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(sprite.Width());
        for (int x = left; x < right; ++x) {
            float c = std::min(coverage[static_cast<size_t>(x - left)], 1.0f);
            if (c > 0)
                Blend(row[x], color, c, solid);
        }
    }
    ++sprite.version;
}

void SpritePainter::DrawSprite(const Sprite& source, int x, int y, float sourceOpacity)
{
    for (int j = 0; j < source.Height(); ++j) {
        for (int i = 0; i < source.Width(); ++i) {
            Color c = Unpack(source.Pixels()[static_cast<size_t>(j) * static_cast<size_t>(source.Width()) +
                                             static_cast<size_t>(i)]);
            // sourceOpacity goes in as coverage and is multiplied by the pixel's alpha and the
            // painter's opacity. BlendPixel drops what falls outside, so x and y may be negative.
            // In erase mode the source's alpha acts as a stencil.
            BlendPixel(x + i, y + j, c, sourceOpacity);
        }
    }
    ++sprite.version;
}

void SpritePainter::DrawSpriteScaled(const Sprite& source, float x, float y, float scale, float sourceOpacity)
{
    if (scale <= 0 || source.Width() <= 0 || source.Height() <= 0)
        return;
    // Premultiplied samples, so that transparent pixels do not darken the edges.
    auto sample = [&](float sx, float sy) {
        // Positions beyond the outermost pixel centres take the border pixel's value.
        sx = std::clamp(sx, 0.0f, static_cast<float>(source.Width() - 1));
        sy = std::clamp(sy, 0.0f, static_cast<float>(source.Height() - 1));
        int ix = std::min(static_cast<int>(sx), source.Width() - 1);
        int iy = std::min(static_cast<int>(sy), source.Height() - 1);
        int jx = std::min(ix + 1, source.Width() - 1);
        int jy = std::min(iy + 1, source.Height() - 1);
        float fx = sx - static_cast<float>(ix);
        float fy = sy - static_cast<float>(iy);
        Color sum{0, 0, 0, 0};
        auto add = [&](int px, int py, float w) {
            Color c = Unpack(source.Pixels()[static_cast<size_t>(py) * static_cast<size_t>(source.Width()) +
                                             static_cast<size_t>(px)]);
            sum.r += c.r * c.a * w;
            sum.g += c.g * c.a * w;
            sum.b += c.b * c.a * w;
            sum.a += c.a * w;
        };
        // The four weights add up to 1: fx = 0.25 and fy = 0 give 0.75 to the left pixel and 0.25
        // to the right.
        add(ix, iy, (1 - fx) * (1 - fy));
        add(jx, iy, fx * (1 - fy));
        add(ix, jy, (1 - fx) * fy);
        add(jx, jy, fx * fy);
        return sum;
    };
    // Shrinking takes more samples so that source pixels are not stepped over: scale 0.25 gives 4
    // x 4 per pixel, one source pixel apart. At scale 1 or more a single sample does.
    int taps = std::max(1, static_cast<int>(std::ceil(1.0f / scale)));
    int left = std::max(0, static_cast<int>(std::floor(x)));
    int top = std::max(0, static_cast<int>(std::floor(y)));
    int right = std::min(sprite.Width(), static_cast<int>(std::ceil(x + static_cast<float>(source.Width()) * scale)));
    int bottom =
        std::min(sprite.Height(), static_cast<int>(std::ceil(y + static_cast<float>(source.Height()) * scale)));
    for (int j = top; j < bottom; ++j) {
        for (int i = left; i < right; ++i) {
            Color sum{0, 0, 0, 0};
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    float dx = static_cast<float>(i) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps);
                    float dy = static_cast<float>(j) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps);
                    float sx = (dx - x) / scale;
                    float sy = (dy - y) / scale;
                    // Samples beside the source add nothing but still count in n, which softens an
                    // edge that falls partway through a pixel.
                    if (sx < 0 || sy < 0 || sx >= static_cast<float>(source.Width()) ||
                        sy >= static_cast<float>(source.Height()))
                        continue;
                    // Pixel centres lie at half positions, while sample puts them at whole
                    // numbers, hence the shift.
                    Color c = sample(sx - 0.5f, sy - 0.5f);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            }
            float n = static_cast<float>(taps * taps);
            if (sum.a <= 0)
                continue;
            // Colour is divided by the summed alpha to make it straight again, alpha by the number
            // of samples. If two of four samples are opaque red and two miss, the result is full
            // red with alpha 0.5.
            Color c{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
            BlendPixel(i, j, c, sourceOpacity);
        }
    }
    ++sprite.version;
}

} // namespace engine
