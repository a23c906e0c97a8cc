#pragma once

#include <string>
#include <string_view>

#include "game/board/Intent.h"

namespace game {

// An intent as the short text a game's log holds: "left", "right", "turn", "drop", "pick destroy", "pick
// exchange", "destroy X Y", "exchange X1 Y1 X2 Y2", "rise", "reward" (cells by column and row from the bottom
// left, plain decimal, one space apart). The game posts its log in these words and the games server reads them
// back, so both keep the one table here.
class IntentText {
public:
    // The coins a "reward" stands for: one rewarded video's, whatever a log would claim.
    static constexpr int RewardCoins = 50;

    // The text of INTENT ("" for an intent with no word: a pick of no tool, a move of more than a column).
    static std::string Encode(const Intent& intent);
    // The intent TEXT stands for, in INTENT; false when TEXT is none of the words above with cells on the board.
    static bool Decode(std::string_view text, Intent& intent);
};

} // namespace game
