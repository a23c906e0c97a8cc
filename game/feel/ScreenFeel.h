#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/board/Event.h"
#include "game/board/GameTable.h"

namespace game {

// How the game screen feels around its numbers and panels, without changing them: the score and the coin
// total pulse when the game's events change them, and their type shrinks to stay on one line; the coins
// sound as they come and go; a tool the player cannot afford looks disabled (a press still opens the
// not-enough-coins panel); game over sounds; and a new best score is celebrated on the game-over panel once
// the game-over ad has closed. What it hears is shown in the frame after, as the screen shows it.
class ScreenFeel : public engine::Component {
public:
    // The screen's labels and tool buttons it animates and the game-over panel it celebrates on, handed over
    // when the scene is built with the scene's game.
    engine::Ref<engine::UIText> scoreLabel;
    engine::Ref<engine::UIText> totalCoinsNumText;
    engine::Ref<engine::UIText> bestScoreLabel;
    engine::Ref<engine::UIImage> exchangeImage;
    engine::Ref<engine::UIImage> delImage;
    engine::Ref<engine::GameObject> gameoverPanel;
    std::shared_ptr<GameTable> table;

    void Start() override;
    void Update() override;

    // Hears an event of the scene's game as its turn is shown.
    void Heard(const Event& event);

private:
    // A label of the top bar: what it showed last, and the type size its layout gave it.
    struct Watched {
        engine::Ref<engine::UIText> label;
        std::string shown;
        int fontSize = 0;
    };
    struct ToolLook {
        engine::Ref<engine::UIImage> image;
        engine::Color color;
        bool known = false;
    };

    // Fits the label's type to its text when the text changed since the last frame.
    void Fit(Watched& watched);
    void NoticeTools();
    void NoticeGameOver();
    void Celebrate();

    Watched score;
    Watched coins;
    Watched best;
    ToolLook tools[2];
    // Heard since the last frame: the score changed; the coin total went up or down (its net change).
    bool scored = false;
    bool coinsChanged = false;
    int64_t coinsDelta = 0;
    bool newBest = false;
    bool gameOverHeard = false;
    bool gameOverSeen = false;
    int framesSinceGameOver = 0;
    bool celebrationDue = false;
};

// A full-screen shade, laid on CANVAS before its panels, that dims what lies behind any panel that is up (a
// later sibling with a backdrop that takes presses). It takes no presses itself.
void AddPanelDimmer(engine::GameObject& canvas);

// Adds the screen's feel to a game scene.
ScreenFeel& AddScreenFeel();

} // namespace game
