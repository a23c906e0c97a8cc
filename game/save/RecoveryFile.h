#pragma once

#include <string>

#include "game/board/SaveTexts.h"

namespace game {

// The game in play kept on disk as each turn is taken, so that a run that ends without its quit (killed, out of
// power, a page whose tab died) loses no turn: a file of its own, "recovery.txt", never the scene's save file
// nor the resume flag. It holds the running scene's name (its running mark), the coins and best score as the
// turn leaves them, whether that turn ended the game, and the game's save texts. While it is there it is what
// the next start takes up; every way of leaving a game (home, restart, leave with save, game over, the app's
// quit) removes it, so it is only ever found at a start after an unclean end.
class RecoveryFile {
public:
    static inline const std::string FileName = "recovery.txt";

    // A moment of a game scene's game, as the file keeps it.
    struct Moment {
        std::string levelName;
        SaveTexts texts;
        int coins = 0;
        int best = 0;
        // The game has ended and its end is stored: nothing of it is to be resumed.
        bool over = false;
    };

    // The game as the scene begins or resumes it, which the saves give back as they are: nothing is written
    // until the game differs from it.
    void Begin(const Moment& moment);
    // Keeps MOMENT, unless the file already holds it.
    void Keep(const Moment& moment);
    // Removes the file: the game has been left, saved or not, as the player or the design chose.
    void Discard();

    // At a start: a file a run left behind is taken as the quit that run never made. A game in play goes into
    // its scene's save file first, then the coins, the best score (never lowered) and the scene's flag to resume
    // into the settings at once; a game that had ended stores its coins and best score with the flag of a new
    // game. Then the file goes. A damaged file is moved aside, with the reason logged.
    static void Recover();

private:
    // What the file holds as this run last wrote it, or the game as the scene began it.
    std::string written;
};

} // namespace game
