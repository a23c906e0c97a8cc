/*
 * Checks the arithmetic of the tool prices in Wallet and of the saved total in StoredCoins. Prices
 * double per tool, the total is read from the settings at each change, and both stop at the
 * largest int instead of wrapping round.
 */
#include <climits>

#include "game/board/Wallet.h"
#include "game/save/StoredCoins.h"
#include "tests/game/ScreenTestScene.h"

namespace game::tests {
namespace {

class WalletTest : public GameSceneTest {};

TEST_F(WalletTest, PricesStartAtHundredAndEachUseDoublesOnlyThatTool)
{
    Wallet wallet;
    EXPECT_EQ(wallet.Prices(), (std::array<int, 2>{100, 100}));
    for (int expected : {200, 400, 800}) {
        wallet.Raise(ToolClass::DestroyBlock);
        EXPECT_EQ(wallet.Price(ToolClass::DestroyBlock), expected);
    }
    EXPECT_EQ(wallet.Price(ToolClass::ExchangeBlock), 100);
}

TEST_F(WalletTest, APriceNearTheTopStaysAtTheTop)
{
    Wallet wallet;
    // INT_MAX / 2 + 1 is 1073741824, the smallest price whose double, 2147483648, no longer fits
    // in an int.
    wallet.Restore({INT_MAX / 2 + 1, 5});
    wallet.Raise(ToolClass::ExchangeBlock);
    EXPECT_EQ(wallet.Price(ToolClass::ExchangeBlock), INT_MAX);
    wallet.Raise(ToolClass::ExchangeBlock);
    EXPECT_EQ(wallet.Price(ToolClass::ExchangeBlock), INT_MAX);
}

TEST_F(WalletTest, TheStoredTotalIsReadAgainForEveryChangeAndStaysWithin32Bits)
{
    EXPECT_EQ(StoredCoins::Coins(), 500);
    EXPECT_EQ(StoredCoins::Add(-450), 50);
    // Bypasses StoredCoins: a remembered 50 would not give 0 after taking 100.
    engine::Settings::SetInt(SavedKeys::CoinsNum, 100);
    EXPECT_EQ(StoredCoins::Add(-100), 0) << "a change made elsewhere counts";
    EXPECT_EQ(StoredCoins::Add(INT_MAX), INT_MAX);
    EXPECT_EQ(StoredCoins::Add(1), INT_MAX) << "the total stays within 32 bits";
}

} // namespace
} // namespace game::tests
