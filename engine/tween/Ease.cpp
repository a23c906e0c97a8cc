/*
 * Maps linear progress to eased progress with closed-form curves that all start at 0 and end at 1.
 */
#include "engine/tween/Ease.h"

namespace engine {

float Evaluate(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::Default:
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1;
        float u = t - 1;
        // Rises past 1 before settling: t = 0.5 gives about 1.09.
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::Accelerate:
        return t * (0.4f + 0.6f * t);
    }
    return t;
}

} // namespace engine
