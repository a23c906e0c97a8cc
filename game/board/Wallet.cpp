/*
 * Changes coins and prices, stopping at the 32-bit limits.
 */
#include "game/board/Wallet.h"

#include <algorithm>
#include <cstdint>

namespace game {

int Wallet::Add(int delta)
{
    coins = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(coins) + delta, INT32_MIN, INT32_MAX));
    return coins;
}

void Wallet::Raise(ToolClass kind)
{
    // Needs a priced tool: none has no entry here.
    int& price = prices[static_cast<size_t>(kind)];
    price = price > INT32_MAX / 2 ? INT32_MAX : price * 2;
}

} // namespace game
