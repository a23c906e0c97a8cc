#pragma once

namespace game {

// The phone's vibration at the board's big moments, where the device can vibrate and the player keeps it on
// (the stored "vibrateOn", 1 when absent): a tick for a merge, a longer one for each further merge of a
// chain, a buzz at game over.
class Vibration {
public:
    // Whether the settings panel offers the switch: only where the device can vibrate.
    static bool Offered();
    // Whether the player keeps it on.
    static bool On();
    // The CHAIN-th merge of a turn (1 for the first) has ended.
    static void Merged(int chain);
    // The game is over.
    static void GameOver();
};

} // namespace game
