#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "game/screens/UIComonScript.h"
#include "game/tools/ToolClass.h"

namespace game {

// The destroy and exchange tools: their prices, picking them, and paying for them.
class ToolManager : public UIComonScript {
public:
    static engine::Ref<ToolManager> instance;

    // Price of each tool, indexed by ToolClass: [0] exchange, [1] destroy.
    std::array<int, 2> toolPrice{0, 0};
    ToolClass toolClass = ToolClass::none;

    void Awake() override;
    // Shows both prices on their labels.
    void SetToolCoins();
};

} // namespace game
