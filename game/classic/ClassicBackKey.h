#pragma once

#include "engine/core/Component.h"

namespace game {

// The phone's back key (Escape) leaves the classic game for the title scene.
class ClassicBackKey : public engine::Component {
public:
    // Loads the title scene when Escape was pressed this frame.
    void Update() override;
};

} // namespace game
