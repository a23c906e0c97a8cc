#pragma once

#include <string>

namespace game {

// Whether a game scene resumes its save file when it next starts. Each scene keeps its own flag, so that a game
// over in one never drops the saved game of another, nor does leaving one with a save bring back a game finished
// in another; keyIsGameover, the one flag of the game's design, is written with it as the design says.
class ResumeFlag {
public:
    // True when the game scene LEVELNAME resumes its save file: its own flag is 0, or, where it has never been
    // stored (the saves of earlier versions), keyIsGameover is 0.
    static bool Resumes(const std::string& levelName);
    // Stores both flags, in one replace of the settings: 0 when the scene's save file is to be resumed, 1 when the
    // next start of the scene is a new game.
    static void Set(const std::string& levelName, bool resume);
};

} // namespace game
