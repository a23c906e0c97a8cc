#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A rectangle in the world, centred on the object's position plus offset, scaled with it.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset;

    // Whether a world point lies inside the box.
    bool OverlapPoint(Vector2 point) const;
};

} // namespace engine
