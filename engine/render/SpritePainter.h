#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"

namespace engine {

// Anti-aliased drawing onto a sprite's pixels, for art made in code at start-up.
//
// Coordinates are image pixels: x to the right, y downwards, (0, 0) the top-left corner of the image, so the
// centre of pixel (i, j) is (i + 0.5, j + 0.5). Angles are degrees, 0 pointing right and growing clockwise
// on the image. Round shapes, lines and strokes are covered analytically from their distance to each pixel
// centre; polygons by exact horizontal spans on 16 sub-rows per pixel. Shapes are composited source-over
// (or erase what lies under them, see SetErase); a larger feather softens an edge into a glow or a shadow.
class SpritePainter {
public:
    enum class FillRule { NonZero, EvenOdd };
    enum class LineCap { Butt, Round };

    // A painter drawing onto target, whose pixels it changes in place.
    explicit SpritePainter(Sprite& target);

    // Sets every pixel to color, with no blending.
    void Clear(Color color = Color::Clear());

    // From now on shapes take away the alpha they cover instead of adding colour (true), or paint again (false).
    void SetErase(bool erase);

    // Multiplies the alpha of everything drawn from now on by opacity (0 to 1).
    void SetOpacity(float opacity);

    // Fills the rectangle with top-left corner (x, y), rounded by radius (clamped to half the shorter side).
    void FillRoundedRect(float x, float y, float width, float height, float radius, const Paint& paint,
                         float feather = 1);

    // Strokes the outline of a rounded rectangle; the line of the given width is centred on the outline.
    void StrokeRoundedRect(float x, float y, float width, float height, float radius, float lineWidth,
                           const Paint& paint);

    // Fills a disc.
    void FillCircle(Vector2 centre, float radius, const Paint& paint, float feather = 1);

    // Fills an ellipse with the given half-axes.
    void FillEllipse(Vector2 centre, float radiusX, float radiusY, const Paint& paint);

    // Strokes a full circle: a ring of the given width centred on the radius.
    void StrokeCircle(Vector2 centre, float radius, float lineWidth, const Paint& paint);

    // Strokes the clockwise arc from startDegrees to endDegrees with round ends.
    void StrokeArc(Vector2 centre, float radius, float lineWidth, float startDegrees, float endDegrees,
                   const Paint& paint);

    // Strokes a straight line from a to b.
    void StrokeLine(Vector2 a, Vector2 b, float lineWidth, const Paint& paint, LineCap cap = LineCap::Round,
                    float feather = 1);

    // Strokes a line through the points with round joins and round ends; closed joins the last point to the first.
    void StrokePolyline(const std::vector<Vector2>& points, float lineWidth, const Paint& paint, bool closed = false,
                        float feather = 1);

    // Fills a polygon given by its corners.
    void FillPolygon(const std::vector<Vector2>& points, const Paint& paint, FillRule rule = FillRule::NonZero);

    // Fills a shape made of several closed contours (holes follow from the rule and the contours' directions).
    void FillPath(const std::vector<std::vector<Vector2>>& contours, const Paint& paint,
                  FillRule rule = FillRule::NonZero);

    // Composites source onto the image with its top-left corner at pixel (x, y).
    void DrawSprite(const Sprite& source, int x, int y, float opacity = 1);

    // Composites source scaled by scale with its top-left corner at (x, y), filtered so that it stays smooth.
    void DrawSpriteScaled(const Sprite& source, float x, float y, float scale, float opacity = 1);

    // Blends color into pixel (x, y) with the given coverage (0 to 1); pixels outside the image are ignored.
    void BlendPixel(int x, int y, Color color, float coverage);

private:
    // Covers the pixels of the box [x0, x1) x [y0, y1) by a signed distance (negative inside) from each centre,
    // which distance(x, y) gives.
    template <typename Distance>
    void FillDistance(float x0, float y0, float x1, float y1, const Distance& distance, const Paint& paint,
                      float feather);

    // Blends color into the pixel with the given coverage, as BlendPixel does; solid is color packed opaque,
    // what a pixel wholly covered by an opaque colour becomes.
    void Blend(uint32_t& pixel, Color color, float coverage, uint32_t solid) const;

    Sprite& sprite;
    bool erase = false;
    float opacity = 1;
};

} // namespace engine
