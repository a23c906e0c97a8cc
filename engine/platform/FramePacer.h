#pragma once

namespace engine {

// Decides how a window's loop spends the time between frames. While frames keep changing it runs at the
// display's pace; once the picture has stood still for a while and the runtime has nothing due, it rests on
// events, waking in time for the next timed wait (and every LongestRest at the latest, for anything that
// changes by itself without telling). Rested time counts as game time, so a wait ends on time.
class FramePacer {
public:
    // Frames in a row that must look the same before the loop rests.
    static constexpr int StillFramesBeforeRest = 30;
    // The longest rest between two frames, in seconds: a page at rest then costs its thread about half a
    // millisecond a second.
    static constexpr double LongestRest = 1.0;
    // The longest game-time step of an awake frame, so a stall (a dragged window, a debugger) is no leap.
    static constexpr double LongestStep = 0.1;

    // After a frame: seconds to rest on events before the next one (0 runs it at once), given the runtime's
    // SecondsUntilNeeded and whether the frame looked different from the one before (a frame that woke only for
    // steps of motion that plays by itself counts as still).
    double RestAfterFrame(double secondsUntilNeeded, bool frameChanged);
    // The next frame's game time step: the time spent awake, capped, plus the time spent resting.
    static double FrameTime(double awakeSeconds, double restedSeconds);

private:
    int stillFrames = 0;
};

} // namespace engine
