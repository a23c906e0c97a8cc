#pragma once

#include "engine/render/Sprite.h"

namespace engine {

// Smooth scaling of a whole picture to another size, the same pixels a software renderer makes of it when it keeps
// the picture at a size it is drawn at: a picture shown only small can be kept small.
class SpriteScaler {
public:
    // Fills target with source's picture scaled smoothly to target's size; false, leaving target as it was, when it
    // cannot be done (an empty picture).
    static bool Scale(const Sprite& source, Sprite& target);
};

} // namespace engine
