#pragma once

namespace game {

// The player's coins: the one place that reads and writes the stored total ("CoinsNum", 500 on a
// first run). Every change reads the stored value first, so coins granted elsewhere in the meantime
// always count, and stays within 32 bits.
class Wallet {
public:
    // The stored total.
    static int Coins();
    // Adds coins (a game-over reward, a rewarded video); the new total.
    static int Add(int coins);
    // Takes a tool's price; the new total.
    static int Pay(int price);
    // A first run's total again (the settings reset).
    static void Reset();
};

} // namespace game
