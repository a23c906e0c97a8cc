#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

// Gives a board background tile its look once it has been placed: the danger-zone tile above dangerFromY
// (the spawn rows), the plain tile below.
class BackgroundLook : public engine::Component {
public:
    engine::SpritePtr plain;
    engine::SpritePtr danger;
    float dangerFromY = 0;

    void Awake() override;
};

} // namespace game
