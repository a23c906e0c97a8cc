/*
 * Tests a world point against the collider's upright rectangle, whose sides and offset follow the
 * object's scale.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 point) const
{
    Vector3 centre = transform().position();
    Vector3 scale = transform().lossyScale();
    // A mirrored object has a negative scale; without abs its box would contain nothing.
    float halfW = std::abs(size.x * scale.x) / 2;
    float halfH = std::abs(size.y * scale.y) / 2;
    float cx = centre.x + offset.x * scale.x;
    float cy = centre.y + offset.y * scale.y;
    // Left and bottom edges count, right and top do not: halfW 1 around 0 takes -1 but not 1.
    return point.x >= cx - halfW && point.x < cx + halfW && point.y >= cy - halfH && point.y < cy + halfH;
}

} // namespace engine
