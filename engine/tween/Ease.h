#pragma once

namespace engine {

// Easing curves for tweens; Default is a gentle ease-out. Accelerate sets off at two fifths of its mean speed and
// speeds up all the way, to arrive at eight fifths of it.
enum class Ease { Default, Linear, OutQuad, InOutQuad, OutBack, Accelerate };

// The eased progress for a linear progress t in [0, 1].
float Evaluate(Ease ease, float t);

} // namespace engine
