#pragma once

#include "engine/core/Component.h"

namespace game {

// One background tile: it shows a board cell and turns a point on the board back into that cell.
class Background : public engine::Component {
public:
    int xPos = 0;
    int yPos = 0;

    // Stores the tile's cell.
    void SetPos(int x, int y);
};

} // namespace game
