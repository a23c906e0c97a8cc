#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Shows its shade while any panel laid on the canvas after it is up, and keeps the panel opened last in front
// of the other panels with the shade right behind it: a panel opened from another stands whole over it, and
// the one beneath is dimmed with the game. See AddPanelDimmer.
class PanelDimmer : public engine::Component {
public:
    void Update() override;

private:
    // The panels up at the last frame, and the one of them in front.
    std::vector<engine::Ref<engine::GameObject>> shown;
    engine::Ref<engine::GameObject> front;
};

} // namespace game
