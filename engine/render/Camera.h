#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Scene;

// An orthographic camera looking down the z axis; the object's position is the view centre.
class Camera : public Component {
public:
    // Half the view's height in world units on a 720 x 1280 screen. The screen is always 720 wide, so the
    // scale follows the width: a taller screen sees more above and below at the same scale, never a squashed
    // or overflowing world.
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    // The first active camera, or nullptr.
    static Camera* main();
    // The scene's first camera whose object is active, or nullptr.
    static Camera* FirstActiveIn(const Scene& scene);

    // Screen pixels (origin bottom-left) to a world point at depth 0.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    // A world point to screen pixels (origin bottom-left).
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // Screen pixels per world unit: 1280 / (2 orthographicSize) on any screen shape.
    float PixelsPerUnit() const;
};

} // namespace engine
