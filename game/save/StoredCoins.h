#pragma once

namespace game {

// The player's coin total in the stored settings ("CoinsNum", 500 on a first run): the one total every game
// and screen reads and adds to. Every change reads the stored value first, so that a change made elsewhere
// in the meantime always counts, and stays within 32 bits.
class StoredCoins {
public:
    // The stored total.
    static int Coins();
    // Adds coins (takes them, when negative); the new total.
    static int Add(int coins);
    // A first run's total again (the settings reset).
    static void Reset();
};

} // namespace game
