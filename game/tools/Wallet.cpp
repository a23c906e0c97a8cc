/*
 * Changes coins by reading the stored total, computing in 64 bits and writing the clamped result
 * back.
 */
#include "game/tools/Wallet.h"

#include <algorithm>
#include <cstdint>

#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {
int Store(int64_t total)
{
    // 2147483600 plus 100 would overflow an int; here it is stored as 2147483647.
    int clamped = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    engine::Settings::SetInt(SavedKeys::CoinsNum, clamped);
    return clamped;
}
} // namespace

int Wallet::Coins() { return engine::Settings::GetInt(SavedKeys::CoinsNum, SavedKeys::initCoinsNum); }

int Wallet::Add(int coins) { return Store(static_cast<int64_t>(Coins()) + coins); }

int Wallet::Take(int coins) { return Store(static_cast<int64_t>(Coins()) - coins); }

void Wallet::Reset() { Store(SavedKeys::initCoinsNum); }

void Wallet::Raise(ToolClass kind)
{
    int& price = prices[static_cast<size_t>(kind)];
    // Tested before doubling: 1073741823 still doubles to 2147483646, while 1073741824 goes
    // straight to the maximum.
    price = price > INT32_MAX / 2 ? INT32_MAX : price * 2;
}

} // namespace game
