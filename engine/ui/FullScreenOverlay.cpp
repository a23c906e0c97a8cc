/*
 * Runs onGone when the overlay is destroyed, emptying it first so that a repeated OnDestroy finds
 * nothing to call.
 */
#include "engine/ui/FullScreenOverlay.h"

#include <utility>

namespace engine {

void FullScreenOverlay::OnDestroy()
{
    if (auto gone = std::exchange(onGone, {}))
        gone();
}

} // namespace engine
