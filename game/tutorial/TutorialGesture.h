#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

// Acts out the tutorial's gesture chosen by the animator's "dir": a hand that swipes again and again in the
// control's direction beside an arrow pointing that way, and the caption's plate behind the text. With no
// gesture (-1) all of it is hidden; while one of the screen's panels is up, the caption steps aside too, so
// that nothing lies over the panel.
class TutorialGesture : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    // Whether one of the screen's panels is up; the scene that builds the tutorial binds it.
    std::function<bool()> panelOpen;
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::UIImage> handImage;
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::UIImage> arrowImage;
    engine::Ref<engine::UIImage> plate;
    engine::Ref<engine::UIText> caption;
    // The arrow for each gesture: left, right, up (rotate), down (drop).
    std::array<engine::SpritePtr, 4> arrows;
    // Canvas pixels the fingertip travels in one swipe.
    float travel = 220;
    // Seconds of one swipe, fade in and fade out included.
    float swipeTime = 1;

    void Update() override;

    // The tutorial arrow turned to point left, right, up and down.
    static std::array<engine::SpritePtr, 4> ArrowSprites();

private:
    void ShowGesture(int dir, bool panelUp);
    void Animate(int dir, float phase);
    int shownDir = -2;
    bool shownUnderPanel = false;
    double since = 0;
};

} // namespace game
