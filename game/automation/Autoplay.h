#pragma once

#include <cstdint>

namespace game {

// Puts the built-in player (AutoplayDriver) into the running app: it plays every scene from
// now on, choosing with `seed`, and quits the app after `games` ended games (0: plays on).
void StartAutoplay(uint64_t seed, int games);

// The process's exit status as the built-in player sees it: 0, or 3 once a board check failed.
int AutoplayExitStatus();

} // namespace game
