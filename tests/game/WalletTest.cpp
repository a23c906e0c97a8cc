/*
 * Checks the wallet's arithmetic directly, without playing a tool: prices double per tool and stop
 * at INT_MAX, and coins live in the saved settings, shared by all wallets.
 */
#include <climits>

#include "game/tools/Wallet.h"
#include "tests/game/ScreenTestScene.h"

namespace game::tests {
namespace {

class WalletTest : public GameSceneTest {};

TEST_F(WalletTest, PricesStartAtHundredAndEachUseDoublesOnlyThatTool)
{
    Wallet wallet;
    wallet.StartPrices();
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
    // 1073741824 doubled is one more than INT_MAX, the smallest price that must be capped. The
    // second raise starts from the cap itself.
    wallet.Restore({INT_MAX / 2 + 1, 5});
    wallet.Raise(ToolClass::ExchangeBlock);
    EXPECT_EQ(wallet.Price(ToolClass::ExchangeBlock), INT_MAX);
    wallet.Raise(ToolClass::ExchangeBlock);
    EXPECT_EQ(wallet.Price(ToolClass::ExchangeBlock), INT_MAX);
}

TEST_F(WalletTest, AffordsReadsTheStoredCoinsEachTime)
{
    Wallet wallet;
    wallet.StartPrices();
    EXPECT_EQ(Wallet::Coins(), 500);
    // Take and Add both return the new total: 500 less 450 leaves 50, below the price of 100.
    EXPECT_EQ(Wallet::Take(450), 50);
    EXPECT_FALSE(wallet.Affords(ToolClass::DestroyBlock));
    engine::Settings::SetInt(SavedKeys::CoinsNum, 100);
    EXPECT_TRUE(wallet.Affords(ToolClass::DestroyBlock));
    EXPECT_EQ(Wallet::Add(INT_MAX), INT_MAX) << "the total stays within 32 bits";
}

} // namespace
} // namespace game::tests
