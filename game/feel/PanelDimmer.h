#pragma once

#include "engine/core/Component.h"

namespace game {

// Shows its shade while any later sibling panel is up. See AddPanelDimmer.
class PanelDimmer : public engine::Component {
public:
    void Update() override;
};

} // namespace game
