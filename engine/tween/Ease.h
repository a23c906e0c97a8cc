#pragma once

namespace engine {

// Easing curves for tweens; Default is a gentle ease-out.
enum class Ease { Default, Linear, OutQuad, InOutQuad, OutBack };

// The eased progress for a linear progress t in [0, 1].
float Evaluate(Ease ease, float t);

} // namespace engine
