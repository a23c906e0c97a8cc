#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Base of the game screen's controllers: opens and closes panels, keeping UIManager's uiState in step.
class UIComonScript : public engine::Component {
public:
    // Sets uiState and shows the panel at its current scale.
    void ShowPanel(engine::GameObject& t);
    // Clears uiState and hides the panel.
    void ClosePanel(engine::GameObject& t);
    // Sets uiState, shows the panel from scale zero and grows it to 1.4 over 0.3 s.
    void ShowPanelScale(engine::GameObject& t);
    // Like ShowPanelScale, with an ease-out-back curve.
    void ShowPanelScaleBack(engine::GameObject& t);
    // Clears uiState, starts shrinking the panel to zero and hides it at once.
    void ClosePanelScale(engine::GameObject& t);
};

} // namespace game
