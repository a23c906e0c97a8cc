#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace game {

// Bursts of small round sparks in the world: they fly out from a point, shrink and fade, and are gone.
class Particles {
public:
    // COUNT sparks of COLOR from AT, reaching about REACH world units out over SECONDS.
    static void Burst(engine::Vector3 at, engine::Color color, int count, float reach, float seconds = 0.45f);
};

} // namespace game
