#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace game {

// The title's slow life: the block above the logo hovers in two poses, as the idle loop of an old arcade
// sprite does: at rest, then a few pixels lower with its trail brighter, as if about to drop onto the row
// beneath. It changes pose once a second and only by itself, for a spell of Steps poses after the title
// shows and after each touch, then stands at rest: a title left alone costs nothing once it has settled, and
// in between its steps a window rests (each drawn frame costs a few milliseconds, and far more in a page whose
// browser reads its canvas back to compose it).
class TitleMotion : public engine::Component {
public:
    // Seconds each pose stands; poses in a spell (even, so that it ends at rest); how far the lower pose sinks
    // the block, and its trail, in pixels.
    static constexpr double Step = 1.0;
    static constexpr int Steps = 10;
    static constexpr float Reach = 4;
    static constexpr float TrailReach = 6;

    engine::Ref<engine::RectTransform> block;
    engine::Ref<engine::RectTransform> trail;
    engine::Ref<engine::UIImage> trailImage;

    // Starts a spell of the hover from where the layout put the block and its trail.
    void Start() override;
    // A touch on a settled title starts another spell.
    void Update() override;

private:
    engine::TimedTask Hover();
    // Puts the block and its trail in the lower pose, or back at rest.
    void Pose(bool sinking);

    float blockRest = 0;
    float trailRest = 0;
    bool hovering = false;
};

} // namespace game
