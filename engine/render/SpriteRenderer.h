#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at the object's position in the world, tinted by color.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    // Higher orders draw on top among objects at the same depth.
    int sortingOrder = 0;
};

} // namespace engine
