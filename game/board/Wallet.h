#pragma once

#include <array>
#include <cstddef>

#include "game/board/ToolClass.h"

namespace game {

// What a game may spend and what its tools cost. The coins are the player's total as the game last read it
// (a game scene reads the stored total again before every intent, so coins granted elsewhere count at once);
// they stay within 32 bits. The prices belong to the game: 100 each at its start, doubled by every use, and
// saved with the board.
class Wallet {
public:
    static constexpr int startPrice = 100;

    int coins = 0;

    // The price of each tool, indexed by ToolClass.
    const std::array<int, 2>& Prices() const { return prices; }
    int Price(ToolClass kind) const { return prices[static_cast<std::size_t>(kind)]; }
    // The coins cover a tool's price.
    bool Affords(ToolClass kind) const { return coins >= Price(kind); }
    // Adds coins (taken, when negative); the new total.
    int Add(int delta);
    // A new game's prices.
    void StartPrices() { prices.fill(startPrice); }
    // The prices a saved game had.
    void Restore(std::array<int, 2> saved) { prices = saved; }
    // A used tool's price doubles; a price near the top of 32 bits (a hand-edited save) stays at the
    // top rather than wrapping.
    void Raise(ToolClass kind);

private:
    std::array<int, 2> prices{startPrice, startPrice};
};

} // namespace game
