#pragma once

#include "engine/core/Ref.h"
#include "game/screens/UIComonScript.h"

namespace game {

// The in-game screen: score, best score, coins, the clock, the game-over sequence and the panels.
class UIManager : public UIComonScript {
public:
    static engine::Ref<UIManager> instance;

    bool uiState = false;
    int score = 0;

    void Awake() override;
    // Adds points to the score and refreshes the score label.
    void AddScore(int add);
    // Runs the game-over sequence: best score, coins, panel, interstitial.
    void ShowGameover();
    // Stops piece control until the next piece or the end of a tool use.
    void SetNotTouched();
};

} // namespace game
