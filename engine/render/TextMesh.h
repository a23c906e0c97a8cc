#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// A text label standing in the world (a block's number).
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    // Height of a line in world units at scale 1.
    float characterSize = 1;
    int sortingOrder = 1;
};

} // namespace engine
