#pragma once

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;

// Queries over the scene's 2D colliders.
class Physics2D {
public:
    // The collider of an active object that contains the world point (the first made), or nullptr.
    static BoxCollider2D* OverlapPoint(Vector2 point);
};

} // namespace engine
