#pragma once

#include <string>

#include "game/board/SaveTexts.h"

namespace game {

// The game in play kept on disk as each turn is taken, so that a run that ends without its quit (killed, out of
// power, a page whose tab died) loses no turn: a file of its own, "recovery.txt", never the scene's save file
// nor the resume flag. It holds the running scene's name (its running mark), the coins and best score as the
// turn leaves them, and the game's save texts. While it is there it is the game the next start takes up; every
// way of leaving a game (home, restart, leave with save, game over, the app's quit) removes it, so it is only
// ever found at a start after an unclean end.
class RecoveryFile {
public:
    static inline const std::string FileName = "recovery.txt";

    // The game of the scene LEVELNAME as the scene begins or resumes it, which the saves give back as they are:
    // nothing is written until the game differs from it.
    void Begin(const std::string& levelName, const SaveTexts& texts, int coins, int best);
    // Keeps the game of the scene LEVELNAME, as TEXTS, COINS and BEST say, unless the file already holds it.
    void Keep(const std::string& levelName, const SaveTexts& texts, int coins, int best);
    // Removes the file: the game has been left, saved or not, as the player or the design chose.
    void Discard();

    // At a start: a file a run left behind is taken as the quit that run never made. The game goes into its
    // scene's save file first, then the coins, the best score (never lowered) and the scene's flag to resume
    // into the settings at once, and the file goes. A damaged file is moved aside, with the reason logged.
    static void Recover();

private:
    // What the file holds as this run last wrote it, or the game as the scene began it.
    std::string written;
};

} // namespace game
