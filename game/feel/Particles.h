#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace game {

// Bursts of small round sparks in the world: they fly out from a point, shrink and fade, and are gone.
class Particles {
public:
    // COUNT sparks of (a lighter) COLOR from STARTRADIUS world units around AT, reaching about REACH further out
    // over SECONDS.
    static void Burst(engine::Vector3 at, engine::Color color, int count, float reach, float seconds = 0.45f,
                      float startRadius = 0.9f);
};

} // namespace game
