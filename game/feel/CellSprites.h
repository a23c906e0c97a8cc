#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace game {

// The cell-sized white pictures the feel tints (rings, flashes, glows), and the world objects that show them.
class CellSprites {
public:
    // A rounded frame the size of a cell.
    static const engine::SpritePtr& Ring();
    // A filled rounded cell.
    static const engine::SpritePtr& Filled();
    // A new world object named NAME showing SPRITE tinted COLOR at sorting order ORDER.
    static engine::GameObject& Show(const std::string& name, const engine::SpritePtr& sprite, engine::Color color,
                                    int order);
};

} // namespace game
