#pragma once

#include <array>
#include <cstddef>

#include "game/tools/ToolClass.h"

namespace game {

// The player's coins and the tools' prices: the one place that reads and writes them. Coins are the
// stored total ("CoinsNum", 500 on a first run); every change reads the stored value first, so coins
// granted elsewhere in the meantime always count, and stays within 32 bits. Prices belong to the game
// in play: 100 each at its start, doubled by every use, and saved with the board.
class Wallet {
public:
    static constexpr int startPrice = 100;

    // The stored total.
    static int Coins();
    // Adds coins (a game-over reward, a rewarded video); the new total.
    static int Add(int coins);
    // Takes coins (a used tool's price); the new total.
    static int Take(int coins);
    // A first run's total again (the settings reset).
    static void Reset();

    // The price of each tool, indexed by ToolClass.
    const std::array<int, 2>& Prices() const { return prices; }
    int Price(ToolClass kind) const { return prices[static_cast<std::size_t>(kind)]; }
    // The stored coins cover a tool's price.
    bool Affords(ToolClass kind) const { return Coins() >= Price(kind); }
    // A new game's prices.
    void StartPrices() { prices.fill(startPrice); }
    // The prices a saved game had.
    void Restore(std::array<int, 2> saved) { prices = saved; }
    // A used tool's price doubles; a price near the top of 32 bits (a hand-edited save) stays at the
    // top rather than wrapping.
    void Raise(ToolClass kind);

private:
    std::array<int, 2> prices{0, 0};
};

} // namespace game
