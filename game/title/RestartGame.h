#pragma once

#include "engine/core/Component.h"

namespace game {

// Reloads the current scene when the middle pointer button goes down.
class RestartGame : public engine::Component {
public:
    void Update() override;
};

} // namespace game
