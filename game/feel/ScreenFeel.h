#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

// How the game screen feels around its numbers and panels, noticed each frame without changing them: the
// score and the coin total pulse when they change and shrink their type to stay on one line; the coins
// sound as they come and go; a tool the player cannot afford looks disabled (a press still opens the
// not-enough-coins panel); game over sounds; and a new best score is celebrated on the game-over panel once
// the game-over ad has closed.
class ScreenFeel : public engine::Component {
public:
    void Start() override;
    void Update() override;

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

    // True when the label's text changed since the last frame.
    bool Changed(Watched& watched);
    void NoticeTools();
    void NoticeGameOver();
    void Celebrate();

    Watched score;
    Watched coins;
    Watched best;
    ToolLook tools[2];
    int bestAtStart = 0;
    bool gameOverSeen = false;
    int framesSinceGameOver = 0;
    bool celebrationDue = false;
};

// A full-screen shade, laid on CANVAS before its panels, that dims what lies behind any panel that is up (a
// later sibling with a backdrop that takes presses). It takes no presses itself.
void AddPanelDimmer(engine::GameObject& canvas);

// Adds the screen's feel to a game scene.
void AddScreenFeel();

} // namespace game
