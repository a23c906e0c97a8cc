#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace game {

// A shower of paper bits in the theme-free party colours over the whole screen, falling and fluttering for
// a couple of seconds, then gone.
class Confetti : public engine::Component {
public:
    // Starts a shower on CANVAS, over everything on it, and returns it.
    static engine::GameObject& Shower(engine::GameObject& canvas);
    // A plain white picture, for shades and paper bits to tint.
    static const engine::SpritePtr& Plain();

    void Update() override;

private:
    struct Bit {
        engine::Ref<engine::GameObject> object;
        engine::Vector2 velocity;
        float phase;
    };
    std::vector<Bit> bits;
    float age = 0;
};

} // namespace game
