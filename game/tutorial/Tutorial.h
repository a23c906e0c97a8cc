#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/UIText.h"

namespace game {

// The first-run hints over a running game: a gesture and a caption for moving left, moving right, rotating
// and dropping, once. The stored "tutrial" flag records that they have been shown, in every game scene.
class Tutorial : public engine::Component {
public:
    static engine::Ref<Tutorial> instance;
    // The gesture's animation parameter: 0 move left, 1 move right, 2 rotate, 3 drop, -1 no gesture.
    static inline const std::string dirParameter = "dir";
    static constexpr int noGesture = -1;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::UIText> hintText;
    std::array<std::string, 4> strs{"Move Left", "Move Right", "Rotate", "Drop"};

    // Publishes the tutorial.
    void Awake() override;
    // One frame in, plays the hints if they have never been shown, else hides them.
    void Start() override;
    // The hints: each caption and gesture for 2 seconds after a second's pause, the last one 4, then gone.
    engine::TimedTask PlayAnimation();
    // Shows the caption, then the tutorial itself.
    void Show();
    // Hides the caption, then the tutorial itself.
    void Close();
    // Whether the hints are up.
    bool IsShown() const;
    // The gesture playing now, -1 when none.
    int Dir() const;

private:
    engine::TimedTask StartUp();
    void SetDir(int dir);
};

} // namespace game
