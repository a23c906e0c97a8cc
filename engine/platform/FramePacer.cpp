/*
 * Paces the loop: a changed frame restarts the count of still ones, and only enough still frames
 * in a row allow a rest, capped at LongestRest.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::RestAfterFrame(double secondsUntilNeeded, bool frameChanged)
{
    if (frameChanged) {
        stillFrames = 0;
        return 0;
    }
    stillFrames = std::min(stillFrames + 1, StillFramesBeforeRest);
    if (stillFrames < StillFramesBeforeRest || secondsUntilNeeded == 0)
        return 0;
    if (secondsUntilNeeded < 0)
        return LongestRest;
    return std::min(secondsUntilNeeded, LongestRest);
}

double FramePacer::FrameTime(double awakeSeconds, double restedSeconds)
{
    // Only awake time is capped; a deliberate rest counts in full.
    return std::clamp(awakeSeconds, 0.0, LongestStep) + std::max(restedSeconds, 0.0);
}

} // namespace engine
