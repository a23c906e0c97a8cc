/*
 * Keeps one stored integer, with additions and resets both passing through a single clamping
 * write.
 */
#include "game/save/StoredCoins.h"

#include <algorithm>
#include <cstdint>

#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {
int Store(int64_t total)
{
    int clamped = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    engine::Settings::SetInt(SavedKeys::CoinsNum, clamped);
    return clamped;
}
} // namespace

int StoredCoins::Coins() { return engine::Settings::GetInt(SavedKeys::CoinsNum, SavedKeys::initCoinsNum); }

// Widening before the addition prevents int overflow: 2147483647 + 1 reaches Store as 2147483648
// and is stored as 2147483647.
int StoredCoins::Add(int coins) { return Store(static_cast<int64_t>(Coins()) + coins); }

void StoredCoins::Reset() { Store(SavedKeys::initCoinsNum); }

} // namespace game
