#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The stored-settings keys and two tuning constants; the game names a key only through these.
// Defaults on read, the same everywhere: keyBestscore 0, keyIsGameover 1 (no game to resume),
// CoinsNum initCoinsNum, themeIndex 0, tutrial 0, and "isSignIn" (spelt in place) 0.
class SavedKeys : public engine::Component {
public:
    static inline const std::string keyBestscore = "keyBestscore";
    // Seconds of a merge's path movement.
    static inline const float moveTime = 0.5f;
    // 1: the next game scene starts a new game; 0: it resumes its save file.
    static inline const std::string keyIsGameover = "keyIsGameover";
    // An addition beside the design's keys: the resume flag of the game scene LEVELNAME alone, as keyIsGameover
    // followed by the scene's name (so "keyIsGameoverDomino" beside "Domino.xml"). Read before keyIsGameover,
    // which earlier versions kept for every scene, and written together with it.
    static std::string KeyIsGameoverOf(const std::string& levelName) { return keyIsGameover + levelName; }
    static inline const std::string CoinsNum = "CoinsNum";
    static inline const std::string delNum = "delNum";
    static inline const std::string exchangeNum = "exchangeNum";
    // Coins of a first run.
    static inline const int32_t initCoinsNum = 500;
    static inline const std::string themeIndex = "themeIndex";
    static inline const std::string tutrial = "tutrial";
    // 1 (also when absent): sound effects are heard; 0: they are not.
    static inline const std::string soundOn = "soundOn";
    // 1 (also when absent): the music plays; 0: it does not.
    static inline const std::string musicOn = "musicOn";
    // An addition beside the design's keys, for phones that vibrate: 1 (also when absent) the board's merges
    // and game over are felt; 0: they are not.
    static inline const std::string vibrateOn = "vibrateOn";
};

} // namespace game
